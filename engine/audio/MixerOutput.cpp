#include "engine/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// Decoded chunks are stored in the output format, so the silent mode keeps it
// small; the device mode uses the usual CD-quality stereo output.
constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kSilentFrequency = 22050;
constexpr int kSilentChannels = 1;
constexpr int kDeviceChunkSize = 1024;
// The silent mode mixes nothing audible. Closing the device waits for SDL's
// audio thread, which sleeps one buffer at a time and lets two more drain
// before it ends (each sleep a buffer's whole milliseconds), so the buffer is
// kept short: 32 samples at 22,050 Hz is a wake-up every millisecond and a
// close within about 3 ms (256 took up to 33 ms, 64 up to 8: a tenth of a
// cold start). Shorter buffers round to no sleep at all and the thread spins.
constexpr int kSilentChunkSize = 32;

bool StartAudioSubsystem(bool dummyDriver) {
    if (dummyDriver && !SDL_WasInit(SDL_INIT_AUDIO)) {
        // The hint only matters while the subsystem starts; resetting it
        // afterwards restores whatever the environment asked for.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        int result = SDL_InitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return result == 0;
    }
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

// A close under way on its own thread. Made once and never destroyed: the thread may still be
// closing when the process ends.
struct BackgroundClose {
    std::mutex mutex;
    std::condition_variable ended;
    bool closing = false;
};

BackgroundClose& Closing() {
    static auto* state = new BackgroundClose();
    return *state;
}

} // namespace

void MixerOutput::WaitUntilClosed() {
    auto& state = Closing();
    std::unique_lock lock(state.mutex);
    state.ended.wait(lock, [&] { return !state.closing; });
}

void MixerOutput::Close(std::unique_ptr<MixerOutput> output) {
    if (!output) {
        return;
    }
    if (!output->dummyDriver_) {
        output.reset();
        return;
    }
    WaitUntilClosed();
    auto& state = Closing();
    {
        std::lock_guard lock(state.mutex);
        state.closing = true;
    }
    std::thread([output = std::move(output), &state]() mutable {
        output.reset();
        std::lock_guard lock(state.mutex);
        state.closing = false;
        state.ended.notify_all();
    }).detach();
}

std::unique_ptr<MixerOutput> MixerOutput::Open(bool dummyDriver, std::string& error) {
    WaitUntilClosed();
    if (!StartAudioSubsystem(dummyDriver)) {
        error = std::string("the audio subsystem could not start: ") + SDL_GetError();
        return nullptr;
    }
    // Decoders that are missing only matter for files of their format; a
    // failed load of such a file reports it then.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    int frequency = dummyDriver ? kSilentFrequency : kDeviceFrequency;
    int channels = dummyDriver ? kSilentChannels : kDeviceChannels;
    int chunkSize = dummyDriver ? kSilentChunkSize : kDeviceChunkSize;
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, channels, chunkSize) != 0) {
        error = std::string("the mixer could not open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerOutput> output(new MixerOutput());
    output->dummyDriver_ = dummyDriver;
    Uint16 format = 0;
    Mix_QuerySpec(&output->frequency_, &format, &output->channels_);
    output->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    return output;
}

MixerOutput::~MixerOutput() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double MixerOutput::SecondsOf(unsigned bytes) const {
    unsigned frameBytes = static_cast<unsigned>(bytesPerSample_ * channels_);
    if (frameBytes == 0 || frequency_ <= 0) {
        return 0.0;
    }
    return static_cast<double>(bytes / frameBytes) / frequency_;
}

} // namespace engine

#pragma once

#include <memory>
#include <string>

namespace engine {

// An open SDL audio device with SDL_mixer on top of it. Decoding needs an
// open mixer (chunks are converted to the output format), so even the silent
// mode opens one, on SDL's dummy driver, and simply never plays on it.
class MixerOutput {
public:
    // Opens the audio subsystem and the mixer. With `dummyDriver` the dummy
    // driver is used unless another part of the program already started the
    // audio subsystem. Returns null and sets `error` when anything fails.
    static std::unique_ptr<MixerOutput> Open(bool dummyDriver, std::string& error);
    // Closes the mixer and the audio subsystem; no clip data of it may be alive. An output on the
    // dummy driver closes on a thread of its own: SDL's close only waits for its audio thread to
    // sleep out a few buffers, and nothing needs that wait (the next Open waits for it; the end
    // of the process does not). Any other output closes here.
    static void Close(std::unique_ptr<MixerOutput> output);
    // Returns once a close in the background has ended.
    static void WaitUntilClosed();
    ~MixerOutput();

    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    // Bytes of one sample of one channel in the output format.
    int BytesPerSample() const { return bytesPerSample_; }
    // Seconds of sound held by `bytes` of decoded output-format data.
    double SecondsOf(unsigned bytes) const;

private:
    MixerOutput() = default;

    int frequency_ = 0;
    int channels_ = 0;
    int bytesPerSample_ = 0;
    bool dummyDriver_ = false;
};

} // namespace engine

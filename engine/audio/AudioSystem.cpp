#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

std::unique_ptr<AudioPlayback>& Current() {
    static std::unique_ptr<AudioPlayback> playback;
    return playback;
}

// The silent mode needs the mixer only to decode clips, so it opens it (on SDL's dummy driver)
// when the first clip is decoded rather than at start-up.
std::unique_ptr<AudioPlayback> StartSilent() {
    auto open = [] {
        std::string error;
        auto output = MixerOutput::Open(true, error);
        if (!output) {
            Log::Error("Audio: " + error + "; no clip can be decoded, every clip plays as silence");
        }
        return output;
    };
    return std::make_unique<AudioPlayback>(std::function<std::unique_ptr<MixerOutput>()>(open),
                                           std::make_unique<SilentAudioDevice>());
}

// Once per process: the hook outlives restarts of the audio system and does
// nothing while it is stopped.
void HookIntoFrameLoop() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddPhaseHook(Engine::Phase::Early, [] { AudioSystem::Update(Time::unscaledDeltaTime()); });
    }
}

} // namespace

const char* AudioModeName(AudioMode mode) {
    return mode == AudioMode::Device ? "Device" : "Silent";
}

AudioMode AudioSystem::Init(AudioMode mode) {
    Shutdown();
    HookIntoFrameLoop();
    auto& playback = Current();
    if (mode == AudioMode::Device) {
        std::string error;
        if (auto output = MixerOutput::Open(false, error)) {
            playback =
                std::make_unique<AudioPlayback>(std::move(output), std::make_unique<MixerAudioDevice>());
            return AudioMode::Device;
        }
        Log::Warning("Audio: " + error + "; falling back to silent audio");
    }
    playback = StartSilent();
    return AudioMode::Silent;
}

void AudioSystem::Shutdown() {
    Current().reset();
}

void AudioSystem::WaitUntilClosed() {
    MixerOutput::WaitUntilClosed();
}

bool AudioSystem::IsRunning() {
    return Current() != nullptr;
}

AudioMode AudioSystem::Mode() {
    return Current() ? Current()->Mode() : AudioMode::Silent;
}

void AudioSystem::Update(double unscaledSeconds) {
    if (!Current()) {
        return;
    }
    Current()->Advance(std::max(0.0, unscaledSeconds));
    // A handler may start or stop sounds, destroy sources or even stop the
    // system, so every notification is looked up afresh.
    while (Current()) {
        auto finished = Current()->PopFinished();
        if (!finished) {
            break;
        }
        if (AudioSource* source = AudioSource::FindById(finished->sourceId)) {
            source->OnVoiceFinished(finished->voiceId);
        }
    }
}

void AudioSystem::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vec3 /*position*/, float volume) {
    if (!clip || !Current()) {
        return;
    }
    Current()->Start(*clip, 0, false, false, std::clamp(volume, 0.0f, 1.0f), 1.0f);
}

int AudioSystem::VoiceCount() {
    return Current() ? Current()->VoiceCount() : 0;
}

AudioPlayback* AudioSystem::Playback() {
    return Current().get();
}

} // namespace engine

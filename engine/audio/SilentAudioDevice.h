#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing: every voice lasts exactly its clip's length on the clock
// given to the audio system, so narration-driven flow runs at any speed.
class SilentAudioDevice final : public AudioDevice {
public:
    AudioMode Mode() const override { return AudioMode::Silent; }
    DeviceVoice Start(AudioClip&, bool, float) override { return {DeviceVoice::Kind::Silent, -1}; }
    void Stop(const DeviceVoice&) override {}
    void Pause(const DeviceVoice&) override {}
    void Resume(const DeviceVoice&) override {}
    void SetVolume(const DeviceVoice&, float) override {}
    bool EndsByClock() const override { return true; }
    bool HasEnded(const DeviceVoice&) const override { return false; }
};

} // namespace engine

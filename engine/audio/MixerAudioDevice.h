#pragma once

#include "engine/audio/AudioDevice.h"

#include <vector>

namespace engine {

// Plays voices through SDL_mixer. Decoded clips take a channel each; a
// streamed clip takes the mixer's single stream slot when it is free and
// otherwise plays its decoded samples on a channel. Channels are handed out
// here, never by the mixer, so a channel that ended on its own is not reused
// before the voice that held it has been told.
class MixerAudioDevice final : public AudioDevice {
public:
    MixerAudioDevice();
    ~MixerAudioDevice() override;

    AudioMode Mode() const override { return AudioMode::Device; }
    DeviceVoice Start(AudioClip& clip, bool loop, float volume) override;
    void Stop(const DeviceVoice& voice) override;
    void Pause(const DeviceVoice& voice) override;
    void Resume(const DeviceVoice& voice) override;
    void SetVolume(const DeviceVoice& voice, float volume) override;
    bool EndsByClock() const override { return false; }
    bool HasEnded(const DeviceVoice& voice) const override;

private:
    int TakeChannel();

    std::vector<bool> channelTaken_;
    bool streamTaken_ = false;
};

} // namespace engine

#pragma once

#include "engine/audio/AudioMode.h"

namespace engine {

class AudioClip;

// What a device knows about one playing voice.
struct DeviceVoice {
    enum class Kind { None, Silent, Channel, Stream };
    Kind kind = Kind::None;
    int channel = -1;

    bool IsValid() const { return kind != Kind::None; }
};

// The output that voices play on. The silent device plays nothing and lets
// the clock end every voice; the mixer device plays on SDL_mixer and reports
// when the mixer has finished a voice. Volumes are 0..1.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual AudioMode Mode() const = 0;
    // Starts `clip`; an invalid voice means nothing could start.
    virtual DeviceVoice Start(AudioClip& clip, bool loop, float volume) = 0;
    // Stops a voice at once; the mixer touches none of its data afterwards.
    virtual void Stop(const DeviceVoice& voice) = 0;
    virtual void Pause(const DeviceVoice& voice) = 0;
    virtual void Resume(const DeviceVoice& voice) = 0;
    virtual void SetVolume(const DeviceVoice& voice, float volume) = 0;
    // True when the clock alone decides when a voice ends.
    virtual bool EndsByClock() const = 0;
    // True when the output finished the voice by itself (a paused voice has not).
    virtual bool HasEnded(const DeviceVoice& voice) const = 0;
};

} // namespace engine

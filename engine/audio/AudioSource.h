#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// A player of one main clip plus any number of one-shots. The clip slot
// holds its clip; one-shots are independent voices that share the source's
// volume and mute but never cut each other or the main clip, and stop when
// their clip's last holder lets go. Time and IsPlaying follow the frame clock
// given to AudioSystem::Update, the same with or without a sound card.
class AudioSource {
public:
    AudioSource();
    // Stops the main clip and every one-shot of this source.
    ~AudioSource();

    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Putting in another clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    // Starts the clip from its beginning (restarting it when it plays). A clip
    // with nothing to play completes at once: IsPlaying is false straight
    // away and Finished is raised at the next update.
    void Play();
    // Stops the main clip and rewinds it; one-shots play on. Raises nothing.
    void Stop();
    // Holds the main clip where it is; IsPlaying is false while it is held.
    void Pause();
    void UnPause();

    // Taken into account by the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    // 0..1, applied at once to the main clip and the one-shots.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // A muted source keeps playing, silently.
    void SetMute(bool mute);
    bool Mute() const { return mute_; }

    bool IsPlaying() const;
    bool IsPaused() const;
    // Playing position of the main clip in seconds; 0 when stopped.
    double Time() const;

    // Plays `clip` once at `volumeScale` times the source's volume, beside
    // whatever this source plays already.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    int OneShotCount() const;

    // Raised when the main clip reaches its end by itself (never by Stop).
    Event<>& Finished() { return finished_; }

    // For the audio system: the source with this id, null when gone.
    static AudioSource* FindById(std::uint64_t id);
    void OnVoiceFinished(std::uint64_t voiceId);

private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
    void StopMain();

    std::uint64_t id_;
    std::shared_ptr<AudioClip> clip_;
    std::uint64_t mainVoice_ = 0;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    Event<> finished_;
};

} // namespace engine

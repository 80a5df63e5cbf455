#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/MixerOutput.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

namespace engine {

class AudioClip;

// The audio system's state while it runs: the device, the mixer used for
// decoding, every playing voice and every live clip. Main thread only.
class AudioPlayback {
public:
    // A source's main clip that reached its end (or could not play at all).
    struct Finished {
        std::uint64_t sourceId;
        std::uint64_t voiceId;
    };

    // `output` may be null when not even the dummy driver could open; then
    // nothing decodes and every clip is silence.
    AudioPlayback(std::unique_ptr<MixerOutput> output, std::unique_ptr<AudioDevice> device);
    // The mixer is opened by `openOutput` when the first clip is decoded (the silent mode: a run
    // that decodes no clip opens no audio device at all).
    AudioPlayback(std::function<std::unique_ptr<MixerOutput>()> openOutput,
                  std::unique_ptr<AudioDevice> device);
    // Stops every voice and releases the data of every clip still alive.
    ~AudioPlayback();

    AudioMode Mode() const { return device_->Mode(); }
    // The mixer used for decoding, opened on first use when it is opened late; null when it
    // could not open.
    const MixerOutput* Output();

    void RegisterClip(AudioClip* clip) { clips_.insert(clip); }
    // Stops every voice of a clip that is going away and forgets the clip.
    void ForgetClip(AudioClip* clip);

    // Starts a voice and returns its id. A clip with nothing to play gets an
    // id but no voice: as a main clip it is reported finished at the next Advance.
    std::uint64_t Start(AudioClip& clip, std::uint64_t sourceId, bool main, bool loop, float volumeScale,
                        float sourceVolume);
    void Stop(std::uint64_t voiceId);
    void Pause(std::uint64_t voiceId);
    void Resume(std::uint64_t voiceId);
    // Null when the voice is not playing (or paused) any more.
    const AudioVoice* Find(std::uint64_t voiceId) const;

    // Applies a source's volume (already 0 when muted) to all its voices.
    void SetSourceVolume(std::uint64_t sourceId, float volume);
    // Stops every voice of a source; the main one too when `main`.
    void StopSource(std::uint64_t sourceId, bool main);
    int OneShotCount(std::uint64_t sourceId) const;
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

    // Runs every voice on by `seconds` and ends those that are done.
    void Advance(double seconds);
    std::optional<Finished> PopFinished();

private:
    void End(std::map<std::uint64_t, AudioVoice>::iterator it);

    std::unique_ptr<MixerOutput> output_;
    std::function<std::unique_ptr<MixerOutput>()> openOutput_;
    std::unique_ptr<AudioDevice> device_;
    std::map<std::uint64_t, AudioVoice> voices_;
    std::unordered_set<AudioClip*> clips_;
    std::deque<Finished> finished_;
};

} // namespace engine

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace marivel {

// Plays the named one-shot sounds of story characters once at a time: while a sound of a name is
// playing, another call with that name does nothing, so quick taps do not pile a sound on itself.
class SoundStoryController {
public:
    // Plays the clip once at the main camera unless a sound of `audioName` is marked as playing.
    // The mark lasts the clip's length in real time (held in scaled time as length × time scale,
    // at least 1 % of the length so a stopped clock does not hold it for ever).
    static void PlayAudioClip(const std::string& audioName, const std::shared_ptr<engine::AudioClip>& clip);

    // The names marked as playing now.
    static const std::vector<std::string>& PlayingNames() { return _audioClips; }
    static void ResetForTests() { _audioClips.clear(); }

private:
    static inline std::vector<std::string> _audioClips;
};

} // namespace marivel

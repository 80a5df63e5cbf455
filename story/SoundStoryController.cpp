/*
 * Keeps a shared list of sound names and refuses to start a name that is already on it.
 * PlayAudioClip adds the name, plays the clip and leaves a routine on the global host to take the
 * name off later.
 */
#include "story/SoundStoryController.h"

#include "core/GlobalCoroutine.h"
#include "core/sound/SoundController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace marivel {

namespace {

void Unmark(const std::string& name, std::vector<std::string>& names) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) {
        names.erase(it);
    }
}

// The name is taken by value because the routine outlives the caller's string; the list is static,
// so its pointer stays valid.
engine::Routine<> ReleaseAfter(std::string name, double seconds, std::vector<std::string>* names) {
    co_await engine::WaitForSeconds(seconds);
    Unmark(name, *names);
}

} // namespace

void SoundStoryController::PlayAudioClip(const std::string& audioName,
                                         const std::shared_ptr<engine::AudioClip>& clip) {
    if (std::find(_audioClips.begin(), _audioClips.end(), audioName) != _audioClips.end()) {
        return;
    }
    _audioClips.push_back(audioName);
    SoundController::PlayOneShot(clip);
    const double length = clip ? clip->Length() : 0.0;
    // A 2 s clip at time scale 0.5 is held for 1 scaled second, which is 2 real ones. A null clip
    // gives 0.
    const double hold = length * std::max(static_cast<double>(engine::Time::timeScale()), 0.01);
    if (!GlobalCoroutine::instance()) {
        // Without the process-wide host the mark could never be released; leave none.
        engine::Log::Error("SoundStoryController: no global routine host; \"" + audioName +
                           "\" is not held while it plays");
        Unmark(audioName, _audioClips);
        return;
    }
    GlobalCoroutine::StartNew(ReleaseAfter(audioName, hold, &_audioClips));
}

} // namespace marivel

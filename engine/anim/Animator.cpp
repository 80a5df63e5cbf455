/*
 * Stores integer parameters and turns a change into clip playback: SetInteger records the value,
 * searches the states for a match and plays that clip on the object's Animation. The current clip
 * name changes only after Play succeeds, so a failed start leaves the old one.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"

namespace engine {

Animation* Animator::Clips() const {
    return GetComponent<Animation>();
}

int Animator::GetInteger(const std::string& parameter) const {
    for (const Parameter& p : parameters_) {
        if (p.name == parameter) {
            return p.value;
        }
    }
    return 0;
}

void Animator::SetInteger(const std::string& parameter, int value) {
    bool found = false;
    for (Parameter& p : parameters_) {
        if (p.name == parameter) {
            p.value = value;
            found = true;
        }
    }
    if (!found) {
        parameters_.push_back({parameter, value});
    }
    // The first matching state in list order wins; later duplicates are never reached.
    for (const State& state : states) {
        if (state.parameter != parameter || state.value != value) {
            continue;
        }
        Animation* clips = Clips();
        if (!clips) {
            Log::Warning("Animator on " + name() + ": no clip animation to play \"" + state.clip + "\"");
            return;
        }
        // The name alone is not enough: a clip that has ended must start again.
        if (state.clip == current_ && clips->IsPlaying(state.clip)) {
            return;
        }
        if (!clips->Play(state.clip)) {
            Log::Warning("Animator on " + name() + ": no clip called \"" + state.clip + "\"");
            return;
        }
        current_ = state.clip;
        return;
    }
}

} // namespace engine

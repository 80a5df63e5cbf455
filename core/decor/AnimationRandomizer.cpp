/*
 * Draws a random speed and starting point for one named clip when the component starts; setSpeed
 * and setTime choose which of the two are touched.
 */
#include "core/decor/AnimationRandomizer.h"

#include "core/utility/RandomBetween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace marivel {

void AnimationRandomizer::Start() {
    engine::Animation* animation = myAnimation.Get();
    if (!animation || animationClip.empty()) {
        return;
    }
    engine::AnimationState* state = animation->GetState(animationClip);
    if (!state) {
        engine::Log::Warning("AnimationRandomizer on " + gameObject()->Path() +
                             ": the animation has no clip '" + animationClip + "'");
        return;
    }
    if (setSpeed) {
        state->speed = RandomBetween(minSpeed, maxSpeed);
    }
    if (setTime) {
        // Normalised time is a fraction of the clip: 0.25 in a 4-second clip starts it 1 second
        // in.
        state->setNormalizedTime(RandomBetween(minNormalizedTime, maxNormalizedTime));
    }
}

} // namespace marivel

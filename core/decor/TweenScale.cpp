/*
 * Scales an object along a curve from a coroutine. Awake records the starting scale, and the
 * curve's values are factors on that scale, so Awake must run before Play or ResetTween.
 */
#include "core/decor/TweenScale.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace marivel {

engine::Transform* TweenScale::Target() const {
    return myTransform ? &myTransform->transform() : nullptr;
}

void TweenScale::Awake() {
    if (!myTransform) {
        myTransform = gameObject();
    }
    initScale = myTransform->transform().localScale();
    if (playAtAwake) {
        StartRoutine(StartAfterDelay(engine::Random::Range(minStartDelayTime, maxStartDelayTime)));
    }
}

engine::Routine<> TweenScale::StartAfterDelay(float delay) {
    co_await engine::WaitForSeconds{delay};
    Play();
}

void TweenScale::Play() {
    StartRoutine("Tween", TweenRoutine());
}

void TweenScale::ResetTween() {
    // Stopped first, so that no running pulse overwrites the restored scale on a later frame.
    StopRoutine("Tween");
    if (engine::Transform* target = Target()) {
        target->setLocalScale(initScale);
    }
}

engine::Routine<> TweenScale::TweenRoutine() {
    if (engine::Transform* target = Target()) {
        target->setLocalScale(initScale);
    }
    float t = 0;
    // The last key of animCurve alone sets the length; with no keys, a pulse that does not loop
    // ends at once at initScale.
    const float lastKey = animCurve.Length() > 0 ? animCurve.Keys().back().time : 0.0f;
    while (t < lastKey || isLoop) {
        t += speed * engine::Time::deltaTime();
        // With a last key at 0.5, a pass ends when t goes above 1.0.
        if (isLoop && t > 2 * lastKey) {
            t = 0;
            co_await engine::WaitForSeconds{pauseTime};
        }
        // Looked up again after every wait, because the object may have gone meanwhile.
        engine::Transform* target = Target();
        if (!target) {
            co_return; // the scaled object is gone
        }
        if (isUniform) {
            float f = animCurve.Evaluate(t);
            target->setLocalScale({initScale.x * f, initScale.y * f, initScale.z * f});
        } else {
            newScale.x = initScale.x * animCurve.Evaluate(t);
            newScale.y = initScale.y * animCurveY.Evaluate(t);
            target->setLocalScale(newScale);
        }
        co_await engine::NextFrame{};
    }
}

} // namespace marivel

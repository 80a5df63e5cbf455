/*
 * Filters TouchInput's swipe event by direction and starting object while the component is
 * enabled, passing matches on through onSwipe.
 */
#include "engine/input/SwipeDetector.h"

#include "engine/core/GameObject.h"

namespace engine {

void SwipeDetector::OnEnable() {
    subscription_ = TouchInput::onFingerSwipe.Subscribe([this](const TouchFinger& f, SwipeDirection d) {
        if (direction && *direction != d) {
            return;
        }
        if (requireStartOverThis) {
            GameObject* over = f.startedOver.Get();
            // The starting object may be gone by the time the finger lifts; such a swipe is
            // dropped.
            if (!over || (over != gameObject() && !over->IsChildOf(gameObject()))) {
                return;
            }
        }
        onSwipe.Invoke(f);
    });
}

void SwipeDetector::OnDisable() {
    // The handler captures this, so it must not stay subscribed after the component is gone.
    TouchInput::onFingerSwipe.Unsubscribe(subscription_);
}

} // namespace engine

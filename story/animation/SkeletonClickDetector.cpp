/*
 * Turns finger taps into button presses while the component is enabled. Each tap first passes
 * NotAllowedToTap, which looks at the selected button, and then goes through the hits under the
 * finger until a usable button is found. The subscription id ties OnEnable and OnDisable together.
 */
#include "story/animation/SkeletonClickDetector.h"

#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace marivel {

void SkeletonClickDetector::OnEnable() {
    engine::Ref<SkeletonClickDetector> self(this);
    // The handler holds a Ref instead of a bare this, so a call that comes after the component is
    // gone does nothing.
    _subscription = engine::TouchInput::onFingerTap.Subscribe([self](const engine::TouchFinger& finger) {
        if (auto* detector = self.Get()) {
            detector->Tap(finger);
        }
    });
}

void SkeletonClickDetector::OnDisable() {
    engine::TouchInput::onFingerTap.Unsubscribe(_subscription);
    _subscription = 0;
}

bool SkeletonClickDetector::NotAllowedToTap(const engine::TouchFinger& tapping) const {
    engine::GameObject* selected = engine::EventSystem::current().currentSelectedGameObject();
    // Only a selected button can cause a refusal; with none there is nothing to compare the hits
    // with.
    if (!selected || !selected->GetComponent<engine::Button>()) {
        return false;
    }
    auto fingers = engine::TouchInput::Fingers();
    const engine::Vec2 at = fingers.empty() ? tapping.screenPosition : fingers.front()->screenPosition;
    // Hits come front first: only what lies in front of the selected button refuses the tap.
    for (const engine::RaycastResult& hit : engine::EventSystem::current().RaycastAll(at)) {
        if (hit.gameObject == selected) {
            return false;
        }
        if (hit.gameObject) {
            return true;
        }
    }
    return false;
}

void SkeletonClickDetector::Tap(const engine::TouchFinger& finger) {
    if (NotAllowedToTap(finger)) {
        return;
    }
    _pointerEventData = engine::PointerEventData{};
    _pointerEventData.position = finger.screenPosition;
    for (const engine::RaycastResult& hit :
         engine::EventSystem::current().RaycastAll(finger.screenPosition)) {
        engine::Button* button = hit.gameObject ? hit.gameObject->GetComponent<engine::Button>() : nullptr;
        if (button && button->isActiveAndEnabled() && button->IsInteractable()) {
            button->Press();
            // Stops at the first usable button, so one tap presses one button even where several
            // overlap.
            return;
        }
    }
}

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"

#include <string>

namespace engine {
struct TouchFinger;
}

namespace marivel {

// Passes a finger tap to the UI button under the finger, for screens where a
// skeleton covers buttons. Buttons that are not interactable or not active
// are passed over.
class SkeletonClickDetector : public engine::Component {
public:
    engine::PointerEventData _pointerEventData;

    void Tap(const engine::TouchFinger& finger);
    // Refuses a tap while a selected button lies behind another hit under the
    // first touching finger (the tapping finger when none touches).
    bool NotAllowedToTap(const engine::TouchFinger& tapping) const;

    std::string TypeName() const override { return "SkeletonClickDetector"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _subscription = 0;
};

} // namespace marivel

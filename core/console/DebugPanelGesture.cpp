/*
 * Times how long one finger stays in a screen corner and then asks DebugOptionsPanel to open.
 */
#include "core/console/DebugPanelGesture.h"

#include "core/console/DebugOptionsPanel.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Screen.h"

namespace marivel {

void DebugPanelGesture::Update() {
    float corner = CornerShare * static_cast<float>(engine::Screen::height());
    auto inCorner = [corner](engine::Vec2 p) { return p.x <= corner && p.y <= corner; };
    const engine::PointerInput::Finger* held = nullptr;
    for (const auto& finger : engine::PointerInput::Fingers()) {
        // The touch must also have started in the corner; sliding into it does not count.
        if (inCorner(finger.downPosition) && inCorner(finger.position)) {
            held = &finger;
            break;
        }
    }
    if (!held) {
        finger_.reset();
        opened_ = false;
        return;
    }
    // A different finger restarts the clock.
    if (finger_ != held->fingerId) {
        finger_ = held->fingerId;
        heldSince_ = engine::Time::unscaledTime();
        opened_ = false;
    }
    // One hold opens the panel once, even if the panel is closed while the finger stays down.
    if (!opened_ && engine::Time::unscaledTime() - heldSince_ >= HoldSeconds) {
        opened_ = true;
        DebugOptionsPanel::Open();
    }
}

} // namespace marivel

/*
 * Picks a phone or tablet layout once, at start, and stretches the view's rectangle over its
 * parent. Without a rectangle nothing changes.
 */
#include "core/layout/ViewportSizeChanger.h"

#include "core/LocalizationManager.h"
#include "core/layout/DeviceTypeDetector.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace marivel {

void ViewportSizeChanger::Start() {
    if (DeviceTypeDetector::IsPhone()) {
        PhoneStart();
    } else {
        TabletStart();
    }
}

void ViewportSizeChanger::PhoneStart() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    bool leftToRight = LocalizationManager::GetUILayoutType() == UILayoutType::LeftToRight;
    // Read before the pivot and anchors change, so the offset builds on the original position.
    engine::Vec3 world = transform().position();
    rect->setPivot({leftToRight ? 0.0f : 1.0f, rect->pivot().y});
    rect->setAnchoredPosition({(leftToRight ? PhoneStrip : -PhoneStrip) + world.x, world.y});
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    // With stretched anchors the size delta is relative to the parent: a parent 1000 wide gives
    // 1000 - 130 = 870. The pivot on the starting side and the offset of 130 leave the strip free
    // there.
    rect->setSizeDelta({rect->sizeDelta().x - PhoneStrip, rect->sizeDelta().y});
    transform().setLocalEulerAngles({0, 0, 0});
}

void ViewportSizeChanger::TabletStart() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    transform().setLocalEulerAngles({0, 0, 0});
}

} // namespace marivel

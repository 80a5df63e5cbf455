/*
 * Adds the frame's finger movement to the object's position, keeping whatever offset the fingers
 * have from it.
 */
#include "engine/input/TouchDrag.h"

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/TouchSelectable.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace engine {

void TouchDrag::Update() {
    auto* selectable = GetComponent<TouchSelectable>();
    // Without a TouchSelectable the pointer is null, which makes every touching finger count.
    auto fingers = Gestures::GetFingers(requiredFingerCount, selectable);
    if (fingers.empty()) {
        return;
    }
    Transform& t = transform();
    if (gameObject()->GetComponentInParent<Canvas>()) {
        Vec2 d = Gestures::ScreenDelta(fingers);
        // Screen y runs down, so a delta of (5, 10) moves the object by (5, -10).
        t.setPosition(t.position() + Vec3{d.x, -d.y, 0});
        return;
    }
    Camera* cam = camera && camera->IsAlive() ? camera : Camera::main();
    if (cam) {
        t.setPosition(t.position() + Gestures::WorldDelta(fingers, *cam));
    }
}

} // namespace engine

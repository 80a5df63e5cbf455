#pragma once

#include "engine/core/Component.h"

namespace engine {

class Camera;

// Moves its object with the fingers each frame: by the world delta of the
// fingers' centre through the camera (the main camera when none is set), or,
// for objects under a UI canvas, by the screen delta (pixels, y turned up).
// With `requiredFingerCount` 0 any number of fingers drags; 2 makes it a
// two-finger drag. With a TouchSelectable on the object only the fingers
// that selected it count, so an unselected object stays put.
class TouchDrag : public Component {
public:
    int requiredFingerCount = 0;
    Camera* camera = nullptr;

    std::string TypeName() const override { return "TouchDrag"; }

protected:
    void Update() override;
};

} // namespace engine

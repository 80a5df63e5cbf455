#pragma once

#include "engine/core/Component.h"

namespace engine {

// Scales its object by the fingers' pinch ratio each frame (at least two
// fingers; with a TouchSelectable on the object only its selecting fingers).
// The scale's sign is kept, so a mirrored object stays mirrored.
class TouchPinchScale : public Component {
public:
    int requiredFingerCount = 0;
    // Limits of the absolute vertical scale; 0 leaves that side open.
    float minScale = 0;
    float maxScale = 0;

    std::string TypeName() const override { return "TouchPinchScale"; }

protected:
    void Update() override;
};

} // namespace engine

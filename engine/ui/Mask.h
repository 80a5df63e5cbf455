#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the drawing and the hit tests of its children to its own rectangle
// (the screen-aligned bounds of it). The object's own graphic is drawn when
// showMaskGraphic is set.
class Mask : public Component {
public:
    bool showMaskGraphic = true;

    std::string TypeName() const override { return "Mask"; }
};

} // namespace engine

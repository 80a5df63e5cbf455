#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Decides the scale factor of a screen-space canvas on the same object.
// ScaleWithScreenSize: the reference resolution is scaled to the screen,
// matching the width (0), the height (1) or a blend between them in
// logarithmic space, so a 0.5 match of a twice-as-wide screen scales by
// the geometric mean.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1; // ConstantPixelSize
    float referencePixelsPerUnit = 100;

    float ScaleFor(int screenWidth, int screenHeight) const;

    std::string TypeName() const override { return "CanvasScaler"; }
};

} // namespace engine

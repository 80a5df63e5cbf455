#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Sizes its rectangle to the preferred size of what it holds: the layout
// group on the same object, else its text, else its image's sprite.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now (layout calls it before placing the rectangle).
    void Fit();
    Vec2 PreferredSize() const;

    std::string TypeName() const override { return "ContentSizeFitter"; }
};

} // namespace engine

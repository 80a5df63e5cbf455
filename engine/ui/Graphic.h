#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawContext.h"

namespace engine {

class RectTransform;

// Something a canvas draws: a colour, whether it takes pointer hits, and the
// drawing of its own rectangle.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Emits the graphic's triangles.
    virtual void Draw(const DrawContext& context) = 0;
    // Whether a point of the local rectangle counts as a hit (alpha tests).
    virtual bool HitTestLocal(Vec2 /*local*/) const { return true; }

    void setColor(Color c) { color = c; }
    void CrossFadeAlpha(float a) { color.a = a; }

protected:
    void Awake() override;
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace engine {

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
    // The local rectangle this graphic paints fully opaque, at full canvas-group alpha, when its
    // whole drawing is one; none when anything under it may show through.
    virtual std::optional<Rect> OpaqueLocalRect() const { return std::nullopt; }

    void setColor(Color c) { color = c; }
    void CrossFadeAlpha(float a) { color.a = a; }

protected:
    void Awake() override;
};

} // namespace engine

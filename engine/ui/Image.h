#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

namespace engine {

// A sprite (or, without one, a flat colour) drawn over its rectangle, tinted
// by its colour. Filled images show only fillAmount of the sprite,
// horizontally, vertically or as a 360-degree sweep around the centre.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Pointer hits need at least this alpha (0..1) in the sprite; 0 tests nothing.
    float alphaHitTestMinimumThreshold = 0;

    void setSprite(std::shared_ptr<Sprite> s) {
        sprite = std::move(s);
        missingSprite_ = false;
    }
    // Looks the sprite up in the SpriteLibrary; an unknown name is logged and
    // the image then draws nothing until a sprite is set.
    void SetSpriteByName(const std::string& name);
    // Sets the rectangle's size to the sprite's size in pixels.
    void SetNativeSize();

    void Draw(const DrawContext& context) override;
    bool HitTestLocal(Vec2 local) const override;
    // A simple (or wholly filled) untranslucent image of a flat colour or of a sprite region
    // without transparent pixels.
    std::optional<Rect> OpaqueLocalRect() const override;

    std::string TypeName() const override { return "Image"; }

private:
    Rect DrawRect() const;
    bool missingSprite_ = false;
};

} // namespace engine

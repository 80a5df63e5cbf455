#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace engine {

// A texture made at run time (a Picture) drawn over the rectangle; uvRect
// picks the part shown (0..1, from the bottom-left).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void SetPicture(Picture picture) { texture = Texture::FromPicture(std::move(picture)); }
    void Draw(const DrawContext& context) override;

    std::string TypeName() const override { return "RawImage"; }
};

} // namespace engine

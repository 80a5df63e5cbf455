#pragma once

#include "engine/render/Texture.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text drawn in its rectangle through the text layer (script runs, shaping,
// wrapping, auto-size). Sizes are in canvas units; the text is rasterised at
// the canvas scale so it stays sharp. The drawn picture is kept until the
// text, the style, the rectangle's pixel size or the fonts change.
class Text : public Graphic {
public:
    std::string text;
    std::string font = "NotoSans"; // a family of the FontLibrary
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool justified = false; // with a left, centre or right anchor: justify full lines
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool autoSize = false;
    int minSize = 4;
    int maxSize = 72;
    bool rightToLeft = false;
    float lineSpacing = 1;

    Text() { color = Color::Black(); }

    void setText(std::string value) { text = std::move(value); }
    // The size drawn last: the auto-sized one when auto-sizing, else fontSize.
    int currentFontSize() const;
    // The size the text wants at the current width (for fitters and layout groups).
    Vec2 PreferredSize() const;

    void Draw(const DrawContext& context) override;

    std::string TypeName() const override { return "Text"; }

private:
    TextStyle StyleAt(float scale, Vec2 size) const;
    float PixelScale() const;

    std::shared_ptr<Texture> texture_;
    std::string drawnText_;
    TextStyle drawnStyle_;
    int drawnGeneration_ = -1;
    bool hasDrawn_ = false;
    int offsetX_ = 0, offsetY_ = 0;
    int usedSize_ = 0;
    std::string reportedMissingFont_;
};

} // namespace engine

/*
 * Rasterises a string through the shared text renderer and draws the picture as a tinted quad in
 * the object's rectangle. Draw builds a style in pixels from the world scale, renders again only
 * if the style, text or fonts differ from the last time, then divides by the same scale to return
 * to local units. PreferredSize measures separately and leaves the kept picture alone.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Text::PixelScale() const {
    Vec3 s = gameObject() ? gameObject()->transform().lossyScale() : Vec3::One();
    float scale = std::abs(s.y);
    // Draw and currentFontSize divide by this, so a scale near zero becomes 1.
    return scale > 1e-4f ? scale : 1.0f;
}

TextStyle Text::StyleAt(float scale, Vec2 size) const {
    TextStyle style;
    style.family = font;
    // At scale 1.5 a font size of 32 becomes 48 pixels and a box 200 wide becomes 300. Tiny
    // results are held at 1.
    style.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // The colour is applied when drawing (as a tint), so a colour change keeps the picture.
    style.colour = Rgba8::White();
    style.boxWidth = static_cast<int>(std::lround(size.x * scale));
    style.boxHeight = static_cast<int>(std::lround(size.y * scale));
    int a = static_cast<int>(alignment);
    // Relies on TextAnchor listing three columns for each row: MiddleRight is 5, so 5 % 3 = 2
    // picks Right and 5 / 3 = 1 picks Middle.
    style.horizontal = justified ? HorizontalAlignment::Justified
                                 : std::array{HorizontalAlignment::Left, HorizontalAlignment::Centre,
                                              HorizontalAlignment::Right}[a % 3];
    style.vertical =
        std::array{VerticalAlignment::Top, VerticalAlignment::Middle, VerticalAlignment::Bottom}[a / 3];
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.overflow = overflow;
    style.autoSize = autoSize;
    style.minSize = std::max(1, static_cast<int>(std::lround(minSize * scale)));
    style.maxSize = std::max(style.minSize, static_cast<int>(std::lround(maxSize * scale)));
    style.rightToLeft = rightToLeft;
    // Fields that do not count in the current mode get a value that does not depend on them, so
    // changing minSize without auto-size, or fontSize with it, does not make the style differ and
    // force a new picture.
    if (!autoSize) {
        style.minSize = 4;
        style.maxSize = 72;
    } else {
        style.fontSize = style.maxSize;
    }
    return style;
}

int Text::currentFontSize() const {
    if (autoSize && hasDrawn_ && usedSize_ > 0) {
        // usedSize_ is in pixels: 48 drawn at scale 1.5 is reported as 32. Before the first draw
        // fontSize is returned.
        return static_cast<int>(std::lround(usedSize_ / PixelScale()));
    }
    return fontSize;
}

Vec2 Text::PreferredSize() const {
    auto* rt = RectOf(gameObject());
    TextStyle style = StyleAt(1, {wrap ? rt->rect().width : 0, 0});
    // Scale 1 makes pixels equal canvas units. With auto-size on, StyleAt has already put maxSize
    // into fontSize, so the measure is for the largest size.
    style.autoSize = false;
    TextMetrics m = TextRenderer::Shared().Measure(text, style);
    return {static_cast<float>(m.width), static_cast<float>(m.height)};
}

void Text::Draw(const DrawContext& ctx) {
    auto& fonts = FontLibrary::Shared();
    if (!fonts.FindFamily(font)) {
        // Draw can run every frame, so a missing family is logged once, and again only after the
        // font name has changed to another missing one.
        if (reportedMissingFont_ != font) {
            reportedMissingFont_ = font;
            Log::Error("Text " + (gameObject() ? gameObject()->Path() : std::string("?")) +
                       ": no font family \"" + font + "\"");
        }
        return;
    }
    Rect r = rectTransform()->rect();
    float scale = PixelScale();
    TextStyle style = StyleAt(scale, r.size());
    if (!hasDrawn_ || style != drawnStyle_ || text != drawnText_ || drawnGeneration_ != fonts.Generation()) {
        RenderedText rendered = TextRenderer::Shared().RenderTexture(text, style);
        drawnStyle_ = style;
        drawnText_ = text;
        drawnGeneration_ = fonts.Generation();
        // Set even when the renderer gave no texture, so a failed text is not rendered again until
        // something it depends on changes.
        hasDrawn_ = true;
        usedSize_ = rendered.metrics.fontSize;
        offsetX_ = rendered.offsetX;
        offsetY_ = rendered.offsetY;
        texture_ = std::move(rendered.texture); // shared with every text of the same look
    }
    if (!texture_) {
        return;
    }
    SDL_Texture* native = texture_->Native(*ctx.renderer);
    if (!native) {
        return;
    }
    // The box's top-left in local units; the picture hangs down from it.
    float left = r.x + offsetX_ / scale;
    // Local y runs up while the picture's offset runs down from the top edge, so it is subtracted:
    // 6 pixels at scale 1.5 lower the top by 4 units.
    float top = r.y + r.height - offsetY_ / scale;
    float w = texture_->Width() / scale;
    float h = texture_->Height() / scale;
    ctx.DrawQuad(native, left, top - h, left + w, top, 0, 0, 1, 1, color);
}

} // namespace engine

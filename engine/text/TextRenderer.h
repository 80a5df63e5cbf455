#pragma once

#include "engine/render/Picture.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// What a text looks like once laid out, without drawing it.
struct TextMetrics {
    int fontSize = 0; // the size used (the auto-sized one when auto-sizing)
    int width = 0;    // the lines' bounding box
    int height = 0;
    int lineCount = 0;
    bool fits = true; // see TextLayoutResult::fits
};

// A drawn text. The picture holds the text's ink area only; draw it with its
// top-left corner at (box left + offsetX, box top + offsetY). An empty
// picture means there is nothing to draw (an empty text or a missing font).
struct RenderedText {
    std::shared_ptr<const Picture> picture;
    int offsetX = 0;
    int offsetY = 0;
    TextMetrics metrics;
    // The picture as a drawable texture; set by RenderTexture only (null for an empty picture).
    std::shared_ptr<Texture> texture;
};

// Draws texts into RGBA pictures through SDL_ttf (HarfBuzz shaping), one
// font per script run, and keeps the results: the same text with the same
// style is drawn once and then served from the cache (least recently used
// results are dropped past the byte limit). Main thread only.
class TextRenderer {
public:
    explicit TextRenderer(FontLibrary& fonts, size_t cacheBytes = 64u * 1024 * 1024);

    // The renderer over FontLibrary::Shared(), made on first use.
    static TextRenderer& Shared();

    // The drawn text; pixels are the style's colour with the glyphs'
    // coverage as alpha, transparent elsewhere.
    RenderedText Render(std::string_view text, const TextStyle& style);
    // The same with its texture, made once per cached text and shared by every caller, so texts
    // drawn again (a page opened a second time) reuse the texture and its renderer copy.
    RenderedText RenderTexture(std::string_view text, const TextStyle& style);
    // The same, as a new SDL_PIXELFORMAT_RGBA32 surface (null when empty).
    SurfacePtr RenderToSurface(std::string_view text, const TextStyle& style);
    // The layout's size without drawing. For a preferred width, pass a style
    // with boxWidth 0 (no wrapping); for the height at a width, set boxWidth.
    TextMetrics Measure(std::string_view text, const TextStyle& style);

    // How many texts have actually been drawn (cache misses).
    uint64_t RenderCount() const { return renderCount_; }
    size_t CachedCount() const { return entries_.size(); }
    size_t CachedBytes() const { return cachedBytes_; }
    void ClearCache();

private:
    struct Key {
        std::string text;
        TextStyle style;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        RenderedText value;
        size_t bytes = 0;
    };

    RenderedText Draw(std::string_view text, const TextStyle& style);
    // The cached entry of the text, drawn first when missing.
    Entry& Find(std::string_view text, const TextStyle& style);
    void CheckGeneration();
    void Evict();

    FontLibrary& fonts_;
    TextLayout layout_;
    size_t cacheLimit_;
    size_t cachedBytes_ = 0;
    uint64_t renderCount_ = 0;
    int generation_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    std::unordered_map<Key, TextMetrics, KeyHash> measured_;
};

} // namespace engine

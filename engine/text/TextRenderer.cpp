/*
 * Turns styled text into pictures and keeps them in a list ordered by last use, with a hash map
 * from text and style to the list node. Render, RenderTexture and RenderToSurface all go through
 * Find, which moves a hit to the front or calls Draw and stores the result; Measure only lays out
 * and keeps its metrics in a separate map. Find and Measure first compare the font library's
 * generation number and empty both caches when it has changed. cachedBytes_ must stay the sum of
 * the entries' bytes, since Evict relies on it.
 */
#include "engine/text/TextRenderer.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace engine {

namespace {

constexpr size_t kMaxMeasured = 2048;

TextMetrics MetricsOf(const TextLayoutResult& layout) {
    return {layout.fontSize, layout.width, layout.height, layout.lineCount, layout.fits};
}

} // namespace

size_t TextRenderer::KeyHash::operator()(const Key& key) const {
    return std::hash<std::string>()(key.text) ^ (HashStyle(key.style) * 31);
}

TextRenderer::TextRenderer(FontLibrary& fonts, size_t cacheBytes)
    : fonts_(fonts), layout_(fonts), cacheLimit_(cacheBytes), generation_(fonts.Generation()) {}

TextRenderer& TextRenderer::Shared() {
    static TextRenderer renderer(FontLibrary::Shared());
    return renderer;
}

void TextRenderer::ClearCache() {
    entries_.clear();
    index_.clear();
    measured_.clear();
    cachedBytes_ = 0;
}

void TextRenderer::CheckGeneration() {
    if (generation_ != fonts_.Generation()) {
        generation_ = fonts_.Generation();
        ClearCache();
    }
}

// Drops entries from the least recently used end until the total is within the limit. With a limit
// of 100 and entries of 60, 30 and 30 bytes, newest first, the total goes from 120 to 90 and two
// remain. The newest entry stays even when it alone exceeds the limit, which keeps the reference
// returned by Find valid.
void TextRenderer::Evict() {
    while (cachedBytes_ > cacheLimit_ && entries_.size() > 1) {
        Entry& oldest = entries_.back();
        cachedBytes_ -= oldest.bytes;
        // The key lives in the list node, so the index entry has to go before pop_back destroys
        // it.
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}

TextMetrics TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    CheckGeneration();
    Key key{std::string(text), style};
    // A drawn text already carries its metrics. Reading them here does not count as a use: the
    // entry keeps its place in the list.
    if (auto it = index_.find(key); it != index_.end()) {
        return it->second->value.metrics;
    }
    if (auto it = measured_.find(key); it != measured_.end()) {
        return it->second;
    }
    fonts_.Trim();
    const TextMetrics metrics = MetricsOf(layout_.Lay(text, style));
    if (measured_.size() >= kMaxMeasured) {
        measured_.clear();
    }
    measured_.emplace(std::move(key), metrics);
    return metrics;
}

TextRenderer::Entry& TextRenderer::Find(std::string_view text, const TextStyle& style) {
    CheckGeneration();
    Key key{std::string(text), style};
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing relinks the node without copying it, so the iterators held in index_ stay
        // valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return *it->second;
    }
    RenderedText drawn = Draw(text, style);
    const size_t bytes =
        key.text.size() + sizeof(Entry) + (drawn.picture ? drawn.picture->Pixels().size_bytes() : 0);
    // The entry takes a copy of the key because the original is moved into the index next.
    entries_.push_front({key, drawn, bytes});
    index_.emplace(std::move(key), entries_.begin());
    cachedBytes_ += bytes;
    Evict();
    return entries_.front();
}

RenderedText TextRenderer::Render(std::string_view text, const TextStyle& style) {
    RenderedText drawn = Find(text, style).value;
    // Clears the texture in the returned copy only; the cached entry keeps its own for
    // RenderTexture.
    drawn.texture.reset();
    return drawn;
}

RenderedText TextRenderer::RenderTexture(std::string_view text, const TextStyle& style) {
    Entry& entry = Find(text, style);
    if (!entry.value.texture && entry.value.picture && !entry.value.picture->Empty()) {
        entry.value.texture = std::make_shared<Texture>(*entry.value.picture);
        // The texture keeps its own copy of the pixels.
        entry.bytes += entry.value.picture->Pixels().size_bytes();
        // Both counts grow by the same amount, so a later eviction subtracts exactly what was
        // added.
        cachedBytes_ += entry.value.picture->Pixels().size_bytes();
    }
    RenderedText drawn = entry.value;
    Evict();
    return drawn;
}

SurfacePtr TextRenderer::RenderToSurface(std::string_view text, const TextStyle& style) {
    const RenderedText drawn = Render(text, style);
    return drawn.picture ? drawn.picture->ToSurface() : nullptr;
}

RenderedText TextRenderer::Draw(std::string_view text, const TextStyle& style) {
    ++renderCount_;
    fonts_.Trim(); // the only point where no font pointer is held
    const TextLayoutResult layout = layout_.Lay(text, style);
    RenderedText result;
    result.metrics = MetricsOf(layout);
    result.picture = std::make_shared<Picture>();
    if (!layout.ok) {
        return result;
    }

    // Each piece is drawn by SDL_ttf on its own; the picture spans every
    // piece's surface (glyphs may reach past the advance widths a little).
    struct Drawn {
        Picture picture;
        int x;
        int y;
    };
    std::vector<Drawn> drawn;
    const SDL_Color colour{style.colour.r, style.colour.g, style.colour.b, style.colour.a};
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const LaidOutLine& line : layout.lines) {
        for (const LaidOutPiece& piece : line.pieces) {
            if (piece.text.empty()) {
                continue;
            }
            TextLayout::PrepareFont(piece.font, piece.script, piece.rightToLeft);
            SurfacePtr surface(TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), colour));
            if (!surface) {
                continue; // only spaces, or nothing SDL_ttf can draw
            }
            Drawn d{Picture::FromSurface(surface.get()), piece.x, piece.top};
            if (d.picture.Empty()) {
                continue;
            }
            // The first piece sets the bounds outright; merged with the initial zeros, ink
            // starting at x 40 would get a picture starting at 0.
            if (drawn.empty()) {
                left = d.x;
                top = d.y;
                right = d.x + d.picture.Width();
                bottom = d.y + d.picture.Height();
            } else {
                left = std::min(left, d.x);
                top = std::min(top, d.y);
                right = std::max(right, d.x + d.picture.Width());
                bottom = std::max(bottom, d.y + d.picture.Height());
            }
            drawn.push_back(std::move(d));
        }
    }
    if (drawn.empty()) {
        return result;
    }
    // Clips each limited side to the box: ink from -5 to 120 in a box 100 wide gives a picture
    // from 0 to 100. When nothing is left, the result keeps its metrics and the empty picture.
    if (style.overflow == TextOverflow::Truncate) {
        if (style.boxWidth > 0) {
            left = std::max(left, 0);
            right = std::min(right, style.boxWidth);
        }
        if (style.boxHeight > 0) {
            top = std::max(top, 0);
            bottom = std::min(bottom, style.boxHeight);
        }
        if (right <= left || bottom <= top) {
            return result;
        }
    }
    auto picture = std::make_shared<Picture>(right - left, bottom - top);
    for (const Drawn& d : drawn) {
        // Converts box coordinates to picture coordinates: with left at -3, a piece at x 10 is
        // blended at 13.
        picture->BlendOver(d.picture, d.x - left, d.y - top);
    }
    result.picture = std::move(picture);
    result.offsetX = left;
    result.offsetY = top;
    return result;
}

} // namespace engine

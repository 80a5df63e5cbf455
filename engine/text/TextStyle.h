#pragma once

#include "engine/render/Rgba8.h"

#include <cstddef>
#include <string>

namespace engine {

enum class HorizontalAlignment { Left, Centre, Right, Justified };
enum class VerticalAlignment { Top, Middle, Bottom };
// Overflow draws every line, past the box when needed; Truncate keeps only
// the lines that fit wholly inside the box height and clips to the box.
enum class TextOverflow { Overflow, Truncate };

// Everything that decides how a text looks. Sizes are in pixels.
struct TextStyle {
    std::string family = "NotoSans"; // a family name of the FontLibrary
    int fontSize = 32;               // the size used when autoSize is off
    Rgba8 colour = Rgba8::Black();
    // The box the text is laid out in. A width of 0 or less means no limit
    // (no wrapping); a height of 0 or less means no limit either.
    int boxWidth = 0;
    int boxHeight = 0;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;
    // Multiplies the distance between baselines (1 = the fonts' own line gap).
    float lineSpacing = 1.0f;
    TextOverflow overflow = TextOverflow::Overflow;
    // When on, the size is the largest whole size in [minSize, maxSize] at
    // which the text fits the box; when none fits, minSize.
    bool autoSize = false;
    int minSize = 4;
    int maxSize = 72;
    // Lays every line out from right to left: every run is shaped right to
    // left and the first character of a line is at its right end. Nothing is
    // reordered back: digits and Latin letters come out mirrored in order, so
    // the caller reverses number runs before it sets such a text.
    bool rightToLeft = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Hashes a style (for the caches keyed by text and style).
size_t HashStyle(const TextStyle& style);

} // namespace engine

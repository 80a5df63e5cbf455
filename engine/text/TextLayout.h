#pragma once

#include "engine/text/FontLibrary.h"
#include "engine/text/Script.h"
#include "engine/text/TextStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One stretch of a line drawn with one font in one shaping direction.
struct LaidOutPiece {
    TTF_Font* font = nullptr; // valid until the font library's next Trim()
    Script script = Script::Common;
    bool rightToLeft = false; // the HarfBuzz direction it is shaped in
    std::string text;         // UTF-8
    int x = 0;                // left edge, from the box's left
    int top = 0;              // top of the font's line box, from the box's top
    int width = 0;
};

struct LaidOutLine {
    int x = 0; // left edge of the line, from the box's left
    int width = 0;
    int baseline = 0; // from the box's top
    std::vector<LaidOutPiece> pieces;
};

struct TextLayoutResult {
    bool ok = false; // false when no font could be opened: nothing is drawn
    int fontSize = 0;
    // The lines' bounding box, relative to the box's top-left corner (left and
    // top are negative when centred or bottom-aligned text overflows).
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int lineCount = 0;
    // Whether the text fits the box at fontSize: no line wider than the box,
    // no word broken inside, and all lines within the box height.
    bool fits = true;
    std::vector<LaidOutLine> lines;
};

// Lays a text out: splits it into script runs, picks a font per run, wraps
// it into lines, picks the size when auto-sizing and positions every piece.
// Measuring only; TextRenderer draws the result.
//
// Lines break after spaces, between CJK characters and at explicit line
// feeds; a word wider than the box is broken between characters (never in
// front of a combining mark). With the right-to-left flag every piece is
// shaped right to left and pieces are placed from the line's right end.
// Without it, Arabic and Hebrew runs are still shaped right to left so that
// a word in those scripts reads correctly, and pieces go from the left.
class TextLayout {
public:
    explicit TextLayout(FontLibrary& fonts) : fonts_(fonts) {}

    TextLayoutResult Lay(std::string_view utf8, const TextStyle& style);

    // Sets the font's HarfBuzz direction and script before measuring or
    // drawing a piece (fonts are shared, so every use sets both).
    static void PrepareFont(TTF_Font* font, Script script, bool rightToLeft);

private:
    struct Run;
    struct Segment;
    TextLayoutResult LayAtSize(const std::u32string& text, const TextStyle& style, int size);
    int Measure(TTF_Font* font, Script script, bool rtl, std::u32string_view text);
    // The drawn width of a line made of these segments of one paragraph.
    int LineWidth(std::u32string_view paragraph, const std::vector<Run>& runs,
                  const std::vector<Segment>& segments, const std::vector<size_t>& line);

    FontLibrary& fonts_;
};

} // namespace engine

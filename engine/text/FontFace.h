#pragma once

#include <compare>
#include <string>

namespace engine {

// One face of a font file: the file's full path and the face's index inside
// it (0 for a plain .ttf; a .ttc collection holds several faces).
struct FontFace {
    std::string file;
    int index = 0;

    bool Empty() const { return file.empty(); }
    friend auto operator<=>(const FontFace&, const FontFace&) = default;
};

// The variants of the CJK collection, each a face index of NotoSansCJK-*.ttc.
enum class CjkVariant {
    Japanese = 0,
    Korean = 1,
    SimplifiedChinese = 2,
    TraditionalChinese = 3,
    HongKong = 4
};

// How a face is sized beside the others in one text. The faces of different
// scripts draw their letters at different heights for the same em size (the
// Arabic face's letter bodies stand at three quarters of the Latin x-height),
// so a face may scale the requested size: its runs are drawn at size * scale.
// Its line box may also be given, in ems of that scaled size, for faces whose
// own ascent and descent reserve room for stacks far beyond what texts need:
// ascent and descent for its letters, markedAscent and markedDescent for a
// text whose letters carry combining marks (vowel signs stacked above and
// below them). 0 keeps the face's own value.
struct FaceSizing {
    float scale = 1.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float markedAscent = 0.0f;
    float markedDescent = 0.0f;

    friend bool operator==(const FaceSizing&, const FaceSizing&) = default;
};

// A font family as the app names it: the face used first, and which CJK
// variant serves its Han characters when the face itself has none.
struct FontFamily {
    FontFace face;
    CjkVariant cjk = CjkVariant::SimplifiedChinese;
};

} // namespace engine

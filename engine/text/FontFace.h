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

// A font family as the app names it: the face used first, and which CJK
// variant serves its Han characters when the face itself has none.
struct FontFamily {
    FontFace face;
    CjkVariant cjk = CjkVariant::SimplifiedChinese;
};

} // namespace engine

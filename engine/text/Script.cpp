/*
 * Sorts single code points by writing system and answers small questions about scripts, all from
 * constant tables with no changing state, so calls need no particular order. The script lookup is
 * a binary search over a sorted table of ranges, and the combining mark test starts from its
 * answer, then adds marks that the table files under their own script. Tags and names come from a
 * second table indexed by the numeric value of the Script enum, so the enum and that table must
 * change together.
 */
#include "engine/text/Script.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Both ends are inclusive, so a single character has first equal to last, as 0x00AA does. Holes
// between ranges are deliberate: 0x00D7 lies between two Latin ranges and so comes out as Common.
struct Range {
    char32_t first;
    char32_t last;
    Script script;
};

// Sorted, non-overlapping ranges. Characters not listed are Common.
constexpr Range kRanges[] = {
    {0x0041, 0x005A, Script::Latin},      {0x0061, 0x007A, Script::Latin},
    {0x00AA, 0x00AA, Script::Latin},      {0x00BA, 0x00BA, Script::Latin},
    {0x00C0, 0x00D6, Script::Latin},      {0x00D8, 0x00F6, Script::Latin},
    {0x00F8, 0x02AF, Script::Latin},      {0x0300, 0x036F, Script::Inherited},
    {0x0370, 0x0373, Script::Greek},      {0x0375, 0x037D, Script::Greek},
    {0x037F, 0x0383, Script::Greek},      {0x0384, 0x03FF, Script::Greek},
    {0x0400, 0x0482, Script::Cyrillic},   {0x0483, 0x0489, Script::Inherited},
    {0x048A, 0x052F, Script::Cyrillic},   {0x0531, 0x058F, Script::Armenian},
    {0x0591, 0x05FF, Script::Hebrew},     {0x0600, 0x060B, Script::Arabic},
    {0x060D, 0x061A, Script::Arabic},     {0x061C, 0x061E, Script::Arabic},
    {0x0620, 0x063F, Script::Arabic},     {0x0641, 0x064A, Script::Arabic},
    {0x064B, 0x0655, Script::Inherited},  {0x0656, 0x066F, Script::Arabic},
    {0x0670, 0x0670, Script::Inherited},  {0x0671, 0x06FF, Script::Arabic},
    {0x0750, 0x077F, Script::Arabic},     {0x08A0, 0x08FF, Script::Arabic},
    {0x0900, 0x0950, Script::Devanagari}, {0x0951, 0x0954, Script::Inherited},
    {0x0955, 0x0963, Script::Devanagari}, {0x0966, 0x097F, Script::Devanagari},
    {0x0980, 0x09FF, Script::Bengali},    {0x0A00, 0x0A7F, Script::Gurmukhi},
    {0x0A80, 0x0AFF, Script::Gujarati},   {0x0B00, 0x0B7F, Script::Oriya},
    {0x0B80, 0x0BFF, Script::Tamil},      {0x0C00, 0x0C7F, Script::Telugu},
    {0x0C80, 0x0CFF, Script::Kannada},    {0x0D00, 0x0D7F, Script::Malayalam},
    {0x0D80, 0x0DFF, Script::Sinhala},    {0x0E01, 0x0E3A, Script::Thai},
    {0x0E40, 0x0E7F, Script::Thai},       {0x0E80, 0x0EFF, Script::Lao},
    {0x0F00, 0x0FFF, Script::Tibetan},    {0x1000, 0x109F, Script::Myanmar},
    {0x10A0, 0x10FA, Script::Georgian},   {0x10FC, 0x10FF, Script::Georgian},
    {0x1100, 0x11FF, Script::Hangul},     {0x1200, 0x139F, Script::Ethiopic},
    {0x1780, 0x17FF, Script::Khmer},      {0x19E0, 0x19FF, Script::Khmer},
    {0x1AB0, 0x1AFF, Script::Inherited},  {0x1C80, 0x1C8F, Script::Cyrillic},
    {0x1C90, 0x1CBF, Script::Georgian},   {0x1D00, 0x1D25, Script::Latin},
    {0x1DC0, 0x1DFF, Script::Inherited},  {0x1E00, 0x1EFF, Script::Latin},
    {0x1F00, 0x1FFF, Script::Greek},      {0x200C, 0x200D, Script::Inherited},
    {0x20D0, 0x20FF, Script::Inherited},  {0x2C60, 0x2C7F, Script::Latin},
    {0x2D00, 0x2D2F, Script::Georgian},   {0x2D80, 0x2DDF, Script::Ethiopic},
    {0x2DE0, 0x2DFF, Script::Cyrillic},   {0x2E80, 0x2FDF, Script::Han},
    {0x3005, 0x3005, Script::Han},        {0x3007, 0x3007, Script::Han},
    {0x3021, 0x3029, Script::Han},        {0x302A, 0x302D, Script::Inherited},
    {0x3038, 0x303B, Script::Han},        {0x3041, 0x3096, Script::Hiragana},
    {0x3099, 0x309A, Script::Inherited},  {0x309D, 0x309F, Script::Hiragana},
    {0x30A1, 0x30FA, Script::Katakana},   {0x30FD, 0x30FF, Script::Katakana},
    {0x3131, 0x318E, Script::Hangul},     {0x31F0, 0x31FF, Script::Katakana},
    {0x3400, 0x4DBF, Script::Han},        {0x4E00, 0x9FFF, Script::Han},
    {0xA640, 0xA66E, Script::Cyrillic},   {0xA66F, 0xA672, Script::Inherited},
    {0xA673, 0xA69F, Script::Cyrillic},   {0xA720, 0xA721, Script::Common},
    {0xA722, 0xA7FF, Script::Latin},      {0xA8E0, 0xA8FF, Script::Devanagari},
    {0xA960, 0xA97F, Script::Hangul},     {0xA9E0, 0xA9FF, Script::Myanmar},
    {0xAA60, 0xAA7F, Script::Myanmar},    {0xAB00, 0xAB2F, Script::Ethiopic},
    {0xAB30, 0xAB6F, Script::Latin},      {0xAC00, 0xD7FF, Script::Hangul},
    {0xF900, 0xFAFF, Script::Han},        {0xFB00, 0xFB06, Script::Latin},
    {0xFB13, 0xFB17, Script::Armenian},   {0xFB1D, 0xFB4F, Script::Hebrew},
    {0xFB50, 0xFDFF, Script::Arabic},     {0xFE00, 0xFE0F, Script::Inherited},
    {0xFE20, 0xFE2F, Script::Inherited},  {0xFE70, 0xFEFE, Script::Arabic},
    {0xFF21, 0xFF3A, Script::Latin},      {0xFF41, 0xFF5A, Script::Latin},
    {0xFF66, 0xFF6F, Script::Katakana},   {0xFF71, 0xFF9D, Script::Katakana},
    {0xFFA0, 0xFFDC, Script::Hangul},     {0x1B001, 0x1B11F, Script::Hiragana},
    {0x20000, 0x3134F, Script::Han},      {0xE0100, 0xE01EF, Script::Inherited},
};

// Both members point at string literals, so what the lookups return stays valid for the whole
// program and is not freed.
struct ScriptInfo {
    const char* tag;
    std::string_view name;
};

// Rows stand in the order of the Script enum: Arabic has the value 7, and row 7 holds "Arab". A
// script inserted in the enum needs its row at the same place and a larger array size. An extra
// row fails to compile, but a missing one leaves a null tag and an empty name at the end.
constexpr std::array<ScriptInfo, 29> kInfo = {{
    {"Zyyy", "Common"},     {"Zinh", "Inherited"}, {"Latn", "Latin"},    {"Grek", "Greek"},
    {"Cyrl", "Cyrillic"},   {"Armn", "Armenian"},  {"Hebr", "Hebrew"},   {"Arab", "Arabic"},
    {"Deva", "Devanagari"}, {"Beng", "Bengali"},   {"Guru", "Gurmukhi"}, {"Gujr", "Gujarati"},
    {"Orya", "Oriya"},      {"Taml", "Tamil"},     {"Telu", "Telugu"},   {"Knda", "Kannada"},
    {"Mlym", "Malayalam"},  {"Sinh", "Sinhala"},   {"Thai", "Thai"},     {"Laoo", "Lao"},
    {"Tibt", "Tibetan"},    {"Mymr", "Myanmar"},   {"Geor", "Georgian"}, {"Ethi", "Ethiopic"},
    {"Khmr", "Khmer"},      {"Hani", "Han"},       {"Hira", "Hiragana"}, {"Kana", "Katakana"},
    {"Hang", "Hangul"},
}};

bool InIndicMarkRange(char32_t c) {
    // The nine Indic blocks from Devanagari to Malayalam share one layout:
    // signs at offsets 0x00-0x03, vowel signs and virama at 0x3A-0x4F (bar the
    // independent 0x3D and 0x50), more marks at 0x51-0x57 and 0x62-0x63.
    if (c < 0x0900 || c > 0x0D7F) {
        return false;
    }
    // Each block is 0x80 long and starts at a multiple of 0x80, so the low seven bits are the
    // offset within it: 0x0BCD in the Tamil block gives 0x4D, which counts as a mark, while 0x0915
    // gives 0x15, a letter.
    const char32_t offset = c & 0x7F;
    return offset <= 0x03 || (offset >= 0x3A && offset <= 0x4F && offset != 0x3D) ||
           (offset >= 0x51 && offset <= 0x57) || offset == 0x62 || offset == 0x63;
}

} // namespace

Script ScriptOf(char32_t c) {
    const auto* end = std::end(kRanges);
    // Finds the first range that starts after c, so the one before it is the only range that can
    // hold c. This relies on the table staying sorted and free of overlaps.
    const auto* it = std::upper_bound(std::begin(kRanges), end, c,
                                      [](char32_t value, const Range& range) { return value < range.first; });
    // Characters below 0x0041, such as spaces and digits, have no range before them, and stepping
    // back would leave the table.
    if (it == std::begin(kRanges)) {
        return Script::Common;
    }
    --it;
    // The candidate may end before c. For 0x060C the search stops at the range starting at 0x060D
    // and steps back to 0x0600-0x060B, which ends too early, so the result is Common.
    return c <= it->last ? it->script : Script::Common;
}

// The value indexes the table without a bounds check, so script must be one of the declared
// enumerators.
const char* ScriptTag(Script script) {
    return kInfo[static_cast<size_t>(script)].tag;
}

std::string_view ScriptName(Script script) {
    return kInfo[static_cast<size_t>(script)].name;
}

// Common and Inherited give false here; the layout combines this answer with the style's own
// right-to-left setting.
bool IsRightToLeft(Script script) {
    return script == Script::Arabic || script == Script::Hebrew;
}

// Line breaking relies on this too: a line may break before any character of these scripts without
// a space, Hangul included.
bool IsCjk(Script script) {
    return script == Script::Han || script == Script::Hiragana || script == Script::Katakana ||
           script == Script::Hangul;
}

bool IsCombiningMark(char32_t c) {
    // The joiners 0x200C and 0x200D are Inherited in the table, so they count as marks and are not
    // parted from the character before them.
    if (ScriptOf(c) == Script::Inherited || InIndicMarkRange(c)) {
        return true;
    }
    // These marks carry their own script in the table, so the tests above miss them: Thai 0x0E31
    // is found as Thai, and Sinhala starts just past the shared Indic layout. The excluded values
    // inside the Hebrew and Arabic spans are signs that stand on their own. A script added to the
    // table needs its marks listed here unless they are Inherited, or an overlong word could be
    // cut in front of one.
    return (c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6) ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x06D6 && c <= 0x06ED && c != 0x06DD && c != 0x06DE) ||
           c == 0x0DCA || (c >= 0x0DCF && c <= 0x0DDF) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || c == 0x0EB1 || (c >= 0x0EB4 && c <= 0x0EBC) ||
           (c >= 0x0EC8 && c <= 0x0ECE) || (c >= 0x0F71 && c <= 0x0F84) || (c >= 0x0F8D && c <= 0x0FBC) ||
           (c >= 0x102B && c <= 0x103E) || (c >= 0x1056 && c <= 0x1059) || (c >= 0x17B4 && c <= 0x17D3) ||
           c == 0x17DD || (c >= 0x135D && c <= 0x135F);
}

} // namespace engine

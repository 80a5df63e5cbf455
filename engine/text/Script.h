#pragma once

#include <string_view>

namespace engine {

// The writing systems the text layer tells apart. Common covers characters
// shared by every script (spaces, digits, punctuation, symbols); Inherited
// covers combining marks, which belong to the character before them.
enum class Script {
    Common,
    Inherited,
    Latin,
    Greek,
    Cyrillic,
    Armenian,
    Hebrew,
    Arabic,
    Devanagari,
    Bengali,
    Gurmukhi,
    Gujarati,
    Oriya,
    Tamil,
    Telugu,
    Kannada,
    Malayalam,
    Sinhala,
    Thai,
    Lao,
    Tibetan,
    Myanmar,
    Georgian,
    Ethiopic,
    Khmer,
    Han,
    Hiragana,
    Katakana,
    Hangul,
};

// Which script a code point belongs to (by Unicode block, close to the
// Unicode Script property for the scripts above); anything else is Common.
Script ScriptOf(char32_t codePoint);

// The ISO 15924 tag HarfBuzz expects for a script ("Latn", "Arab", ...).
const char* ScriptTag(Script script);
// The script's name, for logs and test output ("Latin", "Arabic", ...).
std::string_view ScriptName(Script script);
// Arabic and Hebrew are written right to left.
bool IsRightToLeft(Script script);
// Han, Hiragana, Katakana and Hangul, which share the CJK font collection.
bool IsCjk(Script script);
// True for a combining mark, which must stay with the character before it
// (lines never break in front of one).
bool IsCombiningMark(char32_t codePoint);

} // namespace engine

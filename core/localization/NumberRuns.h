#pragma once

#include <string>
#include <string_view>

namespace marivel {

// Number runs of a text: maximal runs of decimal digits of any script, "-", ":" and ".".
// Right-to-left texts are laid out right to left as a whole line, so the app reverses each
// such run beforehand and numbers, times and ranges then read correctly.
class NumberRuns {
public:
    // Whether a code point is a decimal digit of some script (Unicode category Nd).
    static bool IsDecimalDigit(char32_t codePoint);
    static bool IsNumberRunCharacter(char32_t codePoint);
    // Reverses the code points of every number run in place: "12:30" becomes "03:21".
    static std::string ReverseNumberRuns(std::string_view utf8);
};

} // namespace marivel

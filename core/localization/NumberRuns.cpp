#include "core/localization/NumberRuns.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <iterator>

namespace marivel {

namespace {

// The digit zero of every block of ten decimal digits in Unicode (category Nd); each block
// holds the digits zero to nine at consecutive code points.
constexpr char32_t kDigitZeros[] = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,  0x0C66,
    0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60,
    0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0,
};

} // namespace

bool NumberRuns::IsDecimalDigit(char32_t codePoint) {
    // The last block whose zero is not above the code point.
    auto next = std::upper_bound(std::begin(kDigitZeros), std::end(kDigitZeros), codePoint);
    if (next == std::begin(kDigitZeros)) {
        return false;
    }
    return codePoint - *std::prev(next) < 10;
}

bool NumberRuns::IsNumberRunCharacter(char32_t codePoint) {
    return codePoint == U'-' || codePoint == U':' || codePoint == U'.' || IsDecimalDigit(codePoint);
}

std::string NumberRuns::ReverseNumberRuns(std::string_view utf8) {
    std::u32string text = engine::Utf8::Decode(utf8);
    for (auto it = text.begin(); it != text.end();) {
        if (!IsNumberRunCharacter(*it)) {
            ++it;
            continue;
        }
        auto end = std::find_if_not(it, text.end(), IsNumberRunCharacter);
        std::reverse(it, end);
        it = end;
    }
    return engine::Utf8::Encode(text);
}

} // namespace marivel

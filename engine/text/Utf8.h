#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 decoding and encoding for the text layer.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes text into code points. Every malformed sequence (a stray
    // continuation byte, a truncated sequence, an overlong form, a surrogate,
    // a value above U+10FFFF) becomes one U+FFFD, and decoding goes on with
    // the next byte that can start a sequence.
    static std::u32string Decode(std::string_view text);
    // Appends the UTF-8 form of one code point; invalid values become U+FFFD.
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);
};

} // namespace engine

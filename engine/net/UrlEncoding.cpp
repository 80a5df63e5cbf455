/*
 * Both encoders walk the text byte by byte and escape what their set does not keep. They differ in
 * three characters: the form encoding writes a space as "+", keeps "*" and escapes "~", while
 * PercentEncode escapes the first two and keeps "~".
 */
#include "engine/net/UrlEncoding.h"

namespace engine {

namespace {

bool IsAlphaNumeric(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.push_back('%');
    // The high four bits come first: 0xE9 gives 14 and 9, so "%E9".
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0x0F]);
}

} // namespace

std::string FormUrlEncode(std::string_view text) {
    std::string out;
    // Three characters per byte is the worst case, so the text does not reallocate while growing.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // A plain char may be negative, which would break the shift and table index in
        // AppendEscaped.
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlphaNumeric(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string FormUrlEncodeFields(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Even an empty pair adds "=", so out is empty just before the first field. The pair "a
        // b", "1&2" becomes "a+b=1%262".
        if (!out.empty()) {
            out.push_back('&');
        }
        out += FormUrlEncode(key);
        out.push_back('=');
        out += FormUrlEncode(value);
    }
    return out;
}

std::string PercentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlphaNumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(ch);
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

} // namespace engine

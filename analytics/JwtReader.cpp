/*
 * Takes a token's middle part, decodes it to JSON text and looks up one claim. ReadUserId builds
 * on ReadClaim, which builds on DecodeBase64Url, and exceptions from the lower steps pass straight
 * through to the caller.
 */
#include "analytics/JwtReader.h"

#include "analytics/JsonText.h"
#include "engine/json/Json.h"

#include <openssl/evp.h>

#include <charconv>
#include <stdexcept>

namespace marivel::analytics {

// OpenSSL's block decoder wants the standard alphabet and a length divisible by four, so the URL
// characters are mapped back and the padding is rebuilt from the length.
std::string JwtReader::DecodeBase64Url(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-') {
            c = '+';
        } else if (c == '_') {
            c = '/';
        }
    }
    while (!standard.empty() && standard.back() == '=') {
        standard.pop_back();
    }
    std::size_t padding = (4 - standard.size() % 4) % 4;
    // A remainder of one character carries only 6 bits, less than a byte, so no valid text has
    // this length.
    if (padding == 3) {
        throw std::runtime_error("The token part is not base64url text");
    }
    standard.append(padding, '=');
    std::string out(standard.size() / 4 * 3, '\0');
    int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(standard.data()),
                                  static_cast<int>(standard.size()));
    if (written < 0) {
        throw std::runtime_error("The token part is not base64url text");
    }
    // The decoder counts padding as zero bytes. "YQ" becomes "YQ==", which yields 3 bytes, and
    // removing 2 leaves the single byte "a".
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

std::string JwtReader::ReadClaim(std::string_view token, std::string_view claim) {
    auto first = token.find('.');
    if (first == std::string_view::npos) {
        throw std::runtime_error("The access token is not a JSON Web Token");
    }
    auto second = token.find('.', first + 1);
    // With no second dot, everything after the first one is taken as the payload.
    std::string_view payload = token.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    std::string error;
    auto json = engine::json::Parse(DecodeBase64Url(payload), &error);
    if (!json || !json->is_object()) {
        throw std::runtime_error("The access token's payload is not a JSON object");
    }
    // Only top-level members are searched. A claim that is present but null passes and comes back
    // as empty text.
    auto found = json->find(std::string(claim));
    if (found == json->end()) {
        throw std::runtime_error("The access token has no \"" + std::string(claim) + "\" claim");
    }
    return JsonText(*found);
}

std::int32_t JwtReader::ReadUserId(std::string_view token) {
    std::string sub = ReadClaim(token, "sub");
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(sub.data(), sub.data() + sub.size(), value);
    // The whole text must be consumed: "42" and "-5" pass, while "42x", "7.0", a leading space or
    // a value beyond 32 bits throws. A JSON number and a quoted number work alike.
    if (ec != std::errc() || end != sub.data() + sub.size() || sub.empty()) {
        throw std::runtime_error("The \"sub\" claim is not a 32-bit integer: " + sub);
    }
    return value;
}

} // namespace marivel::analytics

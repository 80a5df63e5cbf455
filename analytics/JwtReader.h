#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marivel::analytics {

// Reads claims of a JSON Web Token without validating it: the payload (the
// second dot-separated part) is base64url-decoded and read as a JSON object.
// Every fault throws std::runtime_error.
class JwtReader {
public:
    // The claim's value as text (a string's characters, a number's decimal text).
    static std::string ReadClaim(std::string_view token, std::string_view claim);
    // The "sub" claim as a signed 32-bit decimal integer.
    static std::int32_t ReadUserId(std::string_view token);
    static std::string DecodeBase64Url(std::string_view text);
};

} // namespace marivel::analytics

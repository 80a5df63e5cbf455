#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// application/x-www-form-urlencoded encoding of one text (its UTF-8 bytes):
// letters, digits and "*-._" stay, a space becomes "+", every other byte
// becomes "%XX" with upper-case hex digits.
std::string FormUrlEncode(std::string_view text);

// "key=value&key=value" with both sides form-encoded, in the given order.
std::string FormUrlEncodeFields(const std::vector<std::pair<std::string, std::string>>& fields);

// RFC 3986 percent-encoding of a data string (a path segment, a query value):
// the unreserved characters (letters, digits, "-._~") stay, every other byte,
// space included, becomes "%XX" with upper-case hex digits.
std::string PercentEncode(std::string_view text);

} // namespace engine

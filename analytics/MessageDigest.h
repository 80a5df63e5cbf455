#pragma once

#include <cstdint>
#include <string_view>

namespace marivel::analytics {

// The first 4 bytes of the MD5 digest of the bytes, read as a little-endian
// signed 32-bit integer: the fingerprint of stored contexts and the key of
// event kinds.
std::int32_t Md5Prefix32(std::string_view bytes);

} // namespace marivel::analytics

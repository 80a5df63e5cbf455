#include "analytics/MessageDigest.h"

#include <openssl/evp.h>

#include <cstring>
#include <stdexcept>

namespace marivel::analytics {

std::int32_t Md5Prefix32(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length < 4) {
        throw std::runtime_error("MD5 digest failed");
    }
    std::uint32_t value =
        static_cast<std::uint32_t>(digest[0]) | (static_cast<std::uint32_t>(digest[1]) << 8) |
        (static_cast<std::uint32_t>(digest[2]) << 16) | (static_cast<std::uint32_t>(digest[3]) << 24);
    std::int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

} // namespace marivel::analytics

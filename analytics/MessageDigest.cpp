#include "analytics/MessageDigest.h"

// OpenSSL's direct MD5 functions, not the EVP interface: an EVP digest is looked up by name, and
// the first look-up of a run builds the provider's table of every algorithm name (the first event
// of a run paid about 0.5 ms for it). OpenSSL 3 marks the direct functions deprecated; they are
// still part of its interface and compute the same digest.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <cstring>
#include <stdexcept>

namespace marivel::analytics {

std::int32_t Md5Prefix32(std::string_view bytes) {
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5_CTX context;
    if (MD5_Init(&context) != 1 || MD5_Update(&context, bytes.data(), bytes.size()) != 1 ||
        MD5_Final(digest, &context) != 1) {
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

/*
 * Compares the 32-bit MD5 prefix with known digests and with a reference computed through
 * OpenSSL's EVP interface.
 */
#include "analytics/MessageDigest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <string>

namespace {

// The library's general digest interface, as the reference of the fingerprint.
std::int32_t ReferencePrefix(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr), 1);
    // Each byte is widened to unsigned before shifting, as a high byte shifted by 24 would not fit
    // a signed int. The memcpy below then keeps the bits unchanged.
    std::uint32_t value =
        static_cast<std::uint32_t>(digest[0]) | (static_cast<std::uint32_t>(digest[1]) << 8) |
        (static_cast<std::uint32_t>(digest[2]) << 16) | (static_cast<std::uint32_t>(digest[3]) << 24);
    std::int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

TEST(MessageDigest, Md5PrefixIsTheDigestsFirstFourBytesLittleEndian) {
    // MD5("") = d41d8cd9..., MD5("abc") = 90015098...
    EXPECT_EQ(marivel::analytics::Md5Prefix32(""), static_cast<std::int32_t>(0xd98c1dd4u));
    EXPECT_EQ(marivel::analytics::Md5Prefix32("abc"), static_cast<std::int32_t>(0x98500190u));
    // MD5 works on 64-byte blocks and appends at least 9 bytes, so 55 bytes still fit one block
    // while 56 need a second.
    for (size_t length : {size_t{1}, size_t{55}, size_t{56}, size_t{64}, size_t{65}, size_t{5000}}) {
        const std::string text(length, static_cast<char>('a' + length % 26));
        EXPECT_EQ(marivel::analytics::Md5Prefix32(text), ReferencePrefix(text)) << length << " bytes";
    }
}

} // namespace

/*
 * Reduces a text to 7-bit ASCII and writes the MD5 digest of that form, computed by OpenSSL, as
 * hex.
 */
#include "accounts/api/AccountHash.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>

namespace marivel {

std::string AccountHash::AsciiForm(std::string_view utf8Text) {
    std::string out;
    out.reserve(utf8Text.size());
    for (char c : utf8Text) {
        auto byte = static_cast<unsigned char>(c);
        // For "é", the bytes C3 A9, the first gives "?" and the second is dropped.
        if (byte < 0x80) {
            out += c;
        } else if ((byte & 0xC0) != 0x80) {
            out += '?'; // the first byte of a multi-byte character; its continuation bytes go
        }
    }
    return out;
}

std::string AccountHash::MD5Hash(std::string_view utf8Text) {
    std::string ascii = AsciiForm(utf8Text);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // A failed digest returns an empty text, which cannot be mistaken for a hash of 32 digits.
    if (EVP_Digest(ascii.data(), ascii.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        return {};
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits plus the terminating null that snprintf writes.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

} // namespace marivel

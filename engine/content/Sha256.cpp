#include "engine/content/Sha256.h"

// The digest runs through OpenSSL's direct SHA-256 functions rather than the EVP interface: an
// EVP digest is looked up by name through the provider, and the first look-up of a run builds the
// table of every algorithm name the library knows (about 0.5 ms; the digest of a name takes
// microseconds). The direct functions run the same compression code (with the same processor
// extensions) without a look-up. OpenSSL 3 marks them deprecated; they are still part of its
// interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <array>
#include <fstream>

namespace engine {

namespace {

std::string Finish(SHA256_CTX& context) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    if (SHA256_Final(digest.data(), &context) != 1) {
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0f]);
    }
    return text;
}

} // namespace

std::string Sha256::OfBytes(std::span<const std::uint8_t> bytes) {
    SHA256_CTX context;
    if (SHA256_Init(&context) != 1 || SHA256_Update(&context, bytes.data(), bytes.size()) != 1) {
        return {};
    }
    return Finish(context);
}

std::optional<std::string> Sha256::OfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    SHA256_CTX context;
    if (!in || SHA256_Init(&context) != 1) {
        return std::nullopt;
    }
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        std::streamsize got = in.gcount();
        if (got > 0 && SHA256_Update(&context, buffer.data(), static_cast<size_t>(got)) != 1) {
            return std::nullopt;
        }
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return Finish(context);
}

bool Sha256::IsHexDigest(std::string_view text) {
    if (text.size() != 64) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

} // namespace engine

/*
 * Checks the SHA-256 functions in two ways: against fixed published digests, and against OpenSSL's
 * general digest interface for lengths where block handling changes. The second check hashes the
 * same data from memory and from a file, so both routes have to agree with the reference.
 */
#include "engine/content/Sha256.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The span only points into the text, so the string has to outlive it. A temporary, as in
// Bytes("abc"), lives until the end of the full expression, which is long enough for the call.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The library's general digest interface, as the reference the direct functions must match.
std::string ReferenceDigest(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr), 1);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte comes first: 0x3f becomes "3" and then "f".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(engine::Sha256::OfBytes({}),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(engine::Sha256::OfBytes(Bytes("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This message is 56 bytes long. With the padding byte and the 8-byte length it needs 65
    // bytes, so it takes a second block.
    EXPECT_EQ(engine::Sha256::OfBytes(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// Lengths around the 64-byte block and its 56-byte padding limit, and past the file reader's
// 64 KiB buffer, read both from memory and from a file.
TEST(Sha256, BytesAndFilesMatchTheLibrarysGeneralDigest) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("sha256_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // 55 bytes plus 1 padding byte and the 8-byte length fill one block exactly, while 56 need
    // two. 119 is 64 + 55 and fills two blocks exactly.
    for (size_t length : {size_t{1}, size_t{55}, size_t{56}, size_t{63}, size_t{64}, size_t{65}, size_t{119},
                          size_t{1000}, size_t{64 * 1024}, size_t{64 * 1024 + 7}, size_t{200'000}}) {
        std::string text(length, '\0');
        for (size_t i = 0; i < length; ++i) {
            // As 131 is odd, the pattern repeats only after 256 bytes. Neighbouring 64-byte blocks
            // therefore differ, and a block that is skipped or read twice changes the digest.
            text[i] = static_cast<char>((i * 131 + length) & 0xff);
        }
        const std::string expected = ReferenceDigest(text);
        EXPECT_EQ(engine::Sha256::OfBytes(Bytes(text)), expected) << length << " bytes";
        const auto file = folder / "data.bin";
        // The temporary stream closes at the end of this statement, so all bytes are in the file
        // before it is hashed.
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        EXPECT_EQ(engine::Sha256::OfFile(file), expected) << length << " bytes from a file";
    }
    EXPECT_EQ(engine::Sha256::OfFile(folder / "missing.bin"), std::nullopt);
    std::filesystem::remove_all(folder);
}

} // namespace

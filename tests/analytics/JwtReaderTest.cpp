/*
 * Checks that a user id is read from the sub claim of a token's middle part, and that unusable
 * tokens throw. Token wraps a given payload in a fixed header and signature, so the cases differ
 * only in their payload.
 */
#include "analytics/JwtReader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using marivel::analytics::JwtReader;

// header.payload.signature with the payload in unpadded base64url.
std::string Token(const std::string& payloadBase64Url) {
    return "eyJhbGciOiJIUzI1NiJ9." + payloadBase64Url + ".c2ln";
}

TEST(JwtReader, ReadsTheSubClaimAsAUserId) {
    struct Case {
        const char* payload; // base64url of the JSON payload
        int expected;
    };
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    const Case cases[] = {
        {"eyJzdWIiOiI0MjEzNyJ9", 42137},                   // {"sub":"42137"}
        {"eyJzdWIiOjcsIm5hbWUiOiJcdTAwZmYifQ", 7},         // {"sub":7,"name":"\u00ff"}
        {"eyJzdWIiOiItMjE0NzQ4MzY0OCJ9", -2147483647 - 1}, // {"sub":"-2147483648"}
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JwtReader::ReadUserId(Token(c.payload)), c.expected) << c.payload;
    }
}

TEST(JwtReader, RejectsWhatIsNotAUsableToken) {
    const std::string bad[] = {
        "not a token",
        Token("eyJuYW1lIjoiYSJ9"),            // {"name":"a"}: no sub
        Token("eyJzdWIiOiIyMTQ3NDgzNjQ4In0"), // {"sub":"2147483648"}: beyond 32 bits
        Token("eyJzdWIiOiJhYmMifQ"),          // {"sub":"abc"}
        Token("W10"),                         // []: not an object
        Token("@@@@"),
    };
    for (const auto& token : bad) {
        EXPECT_THROW(JwtReader::ReadUserId(token), std::runtime_error) << token;
    }
}

TEST(JwtReader, DecodesBase64UrlWithOrWithoutPadding) {
    // The characters stand for 62, 63 and 60, giving the bits 111110 111111 111100: two bytes, fb
    // and ff, with two spare zero bits dropped.
    EXPECT_EQ(JwtReader::DecodeBase64Url("-_8"), std::string("\xfb\xff", 2));
    EXPECT_EQ(JwtReader::DecodeBase64Url("YQ=="), "a");
    EXPECT_EQ(JwtReader::DecodeBase64Url("YWI"), "ab");
}

} // namespace

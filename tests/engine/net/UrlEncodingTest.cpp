/*
 * Checks two URL encoders against one shared table, where a row holds an input and both expected
 * outputs, and then the joining of form fields. Encoding goes by bytes: the two UTF-8 bytes of "é"
 * become %C3%A9, and a zero byte is encoded instead of ending the text.
 */
#include "engine/net/UrlEncoding.h"

#include <gtest/gtest.h>

namespace {

struct EncodingCase {
    std::string input;
    std::string form;
    std::string percent;
};

// Letters, digits and the marks each encoding keeps; the marks that differ
// between the two ('*' and '~'), space, reserved characters and UTF-8.
const EncodingCase kCases[] = {
    {"", "", ""},
    {"AZaz09", "AZaz09", "AZaz09"},
    {"-._", "-._", "-._"},
    {"*", "*", "%2A"},
    {"~", "%7E", "~"},
    {"a b", "a+b", "a%20b"},
    {"+", "%2B", "%2B"},
    {"jo@example.com", "jo%40example.com", "jo%40example.com"},
    {"a&b=c/d?e#f", "a%26b%3Dc%2Fd%3Fe%23f", "a%26b%3Dc%2Fd%3Fe%23f"},
    {"100%", "100%25", "100%25"},
    {"\r\n", "%0D%0A", "%0D%0A"},
    {"é", "%C3%A9", "%C3%A9"},
    {"日本", "%E6%97%A5%E6%9C%AC", "%E6%97%A5%E6%9C%AC"},
    {std::string("\0\xff", 2), "%00%FF", "%00%FF"},
};

TEST(UrlEncoding, FormEncodingTable) {
    for (const auto& c : kCases) {
        EXPECT_EQ(engine::FormUrlEncode(c.input), c.form) << "input: " << c.input;
    }
}

TEST(UrlEncoding, PercentEncodingTable) {
    for (const auto& c : kCases) {
        EXPECT_EQ(engine::PercentEncode(c.input), c.percent) << "input: " << c.input;
    }
}

// Fields stay in the given order, z before a. An empty value keeps its equals sign, and an & or =
// inside a value is escaped so it cannot pass for a separator.
TEST(UrlEncoding, FormFieldsKeepOrderAndEncodeBothSides) {
    EXPECT_EQ(engine::FormUrlEncodeFields({}), "");
    EXPECT_EQ(engine::FormUrlEncodeFields({{"z", "1"}, {"a", ""}, {"user name", "a b&c=d"}}),
              "z=1&a=&user+name=a+b%26c%3Dd");
}

} // namespace

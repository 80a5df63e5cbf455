#include "engine/json/SaxScanner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Writes down every call a SAX walk makes, so two walkers can be compared call by call.
class Recorder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string calls;
    bool null() override { return Add("null"); }
    bool boolean(bool v) override { return Add(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return Add("int:" + std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Add("uint:" + std::to_string(v)); }
    bool number_float(number_float_t v, const string_t&) override {
        return Add("float:" + std::to_string(v));
    }
    bool string(string_t& v) override { return Add("str:" + v); }
    bool binary(binary_t&) override { return Add("binary"); }
    bool start_object(std::size_t) override { return Add("{"); }
    bool key(string_t& v) override { return Add("key:" + v); }
    bool end_object() override { return Add("}"); }
    bool start_array(std::size_t) override { return Add("["); }
    bool end_array() override { return Add("]"); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        Add("error");
        return false; // as every handler of ours does: the walk stops
    }

private:
    bool Add(const std::string& call) {
        calls += call + " ";
        return true;
    }
};

class SaxScannerAgreesWithNlohmann : public testing::TestWithParam<std::string> {};

// Both walkers make the same calls and give the same verdict; for a refused document only
// the verdict is compared (where each notices the fault may differ).
TEST_P(SaxScannerAgreesWithNlohmann, OnTheSameDocument) {
    const std::string& text = GetParam();
    Recorder expected, actual;
    bool expectedOk = nlohmann::json::sax_parse(text, &expected, nlohmann::json::input_format_t::json, true);
    bool actualOk = engine::json::SaxParse(text, actual);
    EXPECT_EQ(actualOk, expectedOk) << text;
    if (expectedOk) {
        EXPECT_EQ(actual.calls, expected.calls) << text;
    } else {
        EXPECT_NE(actual.calls.find("error"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SaxScannerAgreesWithNlohmann,
    testing::Values(
        // accepted
        R"({"format":"marivel-catalog","version":1,"bundles":[],"entries":[{"key":"a","labels":["x","y"]}]})",
        " \t\r\n[1, -2, 0, -0, 3.5, 1e3, -1E-2, 18446744073709551615, 18446744073709551616, "
        "-9223372036854775808, -9223372036854775809] ",
        R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u4e2d\ud83d\ude00", "é中😀", ""])",
        R"({"":{},"nested":[[[]]],"t":true,"f":false,"n":null})", "\"top-level string\"", "0", "1e-400",
        // refused
        "", " ", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[01]", "[1.]", "[.5]", "[1e]", "[-]",
        "[+1]", "tru", "nul", "[1] [2]", "\"unterminated", "\"tab\there\"", "\"bad \\x escape\"", "\"\\u12\"",
        "\"\\udc00\"", "\"\\ud800\"", "\"\\ud800\\u0041\"", "\"\xc3\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"", "\"\xff\"", "[1e400]", "{\"a\":1}}", "[NaN]"));

// With comments allowed, as json::Parse reads: where the library ignores them, the scanner does;
// a text the scanner refuses is read again by the library (json::Parse), so the verdicts need
// only agree on what the scanner accepts.
class SaxScannerWithCommentsAgreesWithNlohmann : public testing::TestWithParam<std::string> {};

TEST_P(SaxScannerWithCommentsAgreesWithNlohmann, OnTheSameDocument) {
    const std::string& text = GetParam();
    Recorder expected, actual;
    bool expectedOk =
        nlohmann::json::sax_parse(text, &expected, nlohmann::json::input_format_t::json, true, true);
    bool actualOk = engine::json::SaxParseWithComments(text, actual);
    if (actualOk) {
        EXPECT_TRUE(expectedOk) << text;
        EXPECT_EQ(actual.calls, expected.calls) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, SaxScannerWithCommentsAgreesWithNlohmann,
                         testing::Values("// lead\n[1, // one\n 2 /* two */, /**/3]// end",
                                         "/* a */ {} /* b */", "{\"a\" /* x */ : /* y */ 1 /* z */}", "[1]//",
                                         "[1]/* open", "[1]/", "[1 / 2]", "/* ** */ 0 /***/", "[1]\r// x\r"));

TEST(SaxScanner, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    Recorder recorder;
    EXPECT_FALSE(engine::json::SaxParse(std::string(100000, '['), recorder));
}

} // namespace

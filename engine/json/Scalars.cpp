/*
 * Turns single JSON values into C++ numbers and back, and words the errors for values it rejects.
 * The readers branch on how the tree stores the number, check the range before any narrowing cast,
 * and assign `out` only on success. On failure they hand a text from DescribeValue to the context
 * and return its result. The floating-point pair mirror each other, with NaN and the infinities
 * travelling as strings.
 */
#include "engine/json/Scalars.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine::json {

std::string DescribeValue(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string: {
        const auto& text = value.get_ref<const Json::string_t&>();
        // Long text stays out of the message; the limit counts bytes, so 40 bytes are still quoted
        // and 41 are not.
        if (text.size() > 40) {
            return "a string";
        }
        return "the string " + Quote(value);
    }
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    default:
        return "an unsupported value";
    }
}

std::string Quote(const Json& value) {
    // With the replace handler, invalid UTF-8 does not make dump throw, so building an error
    // message cannot fail for that reason.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadSignedInteger(const Json& in, std::int64_t min, std::int64_t max, std::int64_t& out,
                       ReadContext& ctx) {
    // Must come before the is_number_integer test, which is true for unsigned values too: reading
    // 2^63 as int64 there would wrap to a negative number.
    if (in.is_number_unsigned()) {
        auto value = in.get<std::uint64_t>();
        // `min` is not consulted here, so callers need a `min` of zero or below and a `max` that
        // is not negative.
        if (value > static_cast<std::uint64_t>(max)) {
            return ctx.Fail(DescribeValue(in) + " is out of range for this integer");
        }
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (in.is_number_integer()) {
        auto value = in.get<std::int64_t>();
        if (value < min || value > max) {
            return ctx.Fail(DescribeValue(in) + " is out of range for this integer");
        }
        out = value;
        return true;
    }
    if (in.is_number_float()) {
        // NaN fails the comparison below because it differs from itself; an infinity passes it and
        // is stopped by the range test.
        double value = in.get<double>();
        // Whole numbers written with a fraction part (3.0) are accepted, as .NET readers do.
        if (std::trunc(value) != value) {
            return ctx.Fail("expected an integer, got " + DescribeValue(in));
        }
        // The upper bound is exclusive because the largest int64 has no exact double: it rounds to
        // 2^63, and adding 1.0 leaves that unchanged. For a `max` of 127 the bound is 128.0, so
        // 127.0 passes.
        if (value < static_cast<double>(min) || value >= static_cast<double>(max) + 1.0) {
            return ctx.Fail(DescribeValue(in) + " is out of range for this integer");
        }
        out = static_cast<std::int64_t>(value);
        return true;
    }
    return ctx.Fail("expected an integer, got " + DescribeValue(in));
}

bool ReadUnsignedInteger(const Json& in, std::uint64_t max, std::uint64_t& out, ReadContext& ctx) {
    // A non-negative number may also be stored as signed, for example when the tree was built from
    // an int.
    if (in.is_number_unsigned() || (in.is_number_integer() && in.get<std::int64_t>() >= 0)) {
        auto value = in.get<std::uint64_t>();
        if (value > max) {
            return ctx.Fail(DescribeValue(in) + " is out of range for this integer");
        }
        out = value;
        return true;
    }
    // Only negative integers get this far, so they are reported as out of range rather than as a
    // wrong type.
    if (in.is_number_integer()) {
        return ctx.Fail(DescribeValue(in) + " is out of range for this integer");
    }
    if (in.is_number_float()) {
        double value = in.get<double>();
        if (std::trunc(value) != value) {
            return ctx.Fail("expected an integer, got " + DescribeValue(in));
        }
        // The constant is 2^64. The tests run left to right, so the cast happens only for values
        // that fit, as converting any other double is undefined.
        if (value < 0 || value >= 18446744073709551616.0 || static_cast<std::uint64_t>(value) > max) {
            return ctx.Fail(DescribeValue(in) + " is out of range for this integer");
        }
        out = static_cast<std::uint64_t>(value);
        return true;
    }
    return ctx.Fail("expected an integer, got " + DescribeValue(in));
}

Json WriteFloating(double value, bool single) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (!single) {
        return value;
    }
    // The double nearest to the float's shortest decimal form prints as that form, so 0.1f is
    // written 0.1 rather than 0.10000000149011612, and still reads back to the same float.
    char buffer[64];
    // One byte is held back for the terminator, which to_chars does not write and strtod needs.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<float>(value));
    if (ec != std::errc{}) {
        return value;
    }
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

bool ReadFloating(const Json& in, bool single, double& out, ReadContext& ctx) {
    if (in.is_number()) {
        double value = in.get<double>();
        // With `single` set, 1e39 is rejected, but `out` still receives the unrounded double.
        if (single && std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
            return ctx.Fail(DescribeValue(in) + " is out of range for a float");
        }
        out = value;
        return true;
    }
    if (in.is_string()) {
        const auto& text = in.get_ref<const Json::string_t&>();
        // The three names match by exact case, so "nan" ends in the error below.
        if (text == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (text == "Infinity") {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
        if (text == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
            return true;
        }
    }
    return ctx.Fail("expected a number, got " + DescribeValue(in));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Only ASCII letters are folded, independent of locale; other bytes, such as those of accented
    // letters in UTF-8, must match exactly.
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

} // namespace engine::json

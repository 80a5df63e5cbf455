#pragma once

#include "engine/json/Context.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json {

// The document tree type of every file and reply: members keep their order.
using Json = nlohmann::ordered_json;

// Insertion-ordered map for record members that must keep their key order when written.
template <class Key, class Value> using OrderedMap = nlohmann::ordered_map<Key, Value>;

// Non-template pieces of the value codecs.

// "a string", "an object", "the number 1.5"... for error messages.
std::string DescribeValue(const Json& value);
// The value as compact JSON text (invalid UTF-8 replaced), e.g. "\"Sent\"" for a string.
std::string Quote(const Json& value);

bool ReadSignedInteger(const Json& in, std::int64_t min, std::int64_t max, std::int64_t& out,
                       ReadContext& ctx);
bool ReadUnsignedInteger(const Json& in, std::uint64_t max, std::uint64_t& out, ReadContext& ctx);

// Floating-point values print like common .NET JSON writers: the shortest digits that read back
// to the same value, and whole numbers keep a ".0" (0.5 -> 0.5, 1 -> 1.0, 0.1f -> 0.1).
// NaN and the infinities are written as the strings "NaN", "Infinity" and "-Infinity".
// `single` selects the shortest digits of the float32 value rather than of the double.
Json WriteFloating(double value, bool single);
bool ReadFloating(const Json& in, bool single, double& out, ReadContext& ctx);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace engine::json

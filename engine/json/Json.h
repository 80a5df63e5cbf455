#pragma once

// JSON records: typed records to and from JSON documents. See engine/json/Fields.h for how a
// record lists its members.
//
//     std::string text = engine::json::ToString(settings);          // compact
//     auto read = engine::json::FromString<SettingsQELData>(text);  // Result<SettingsQELData>
//     if (!read.Ok()) Log::Error(read.error);                       // "$.language: unknown ..."
//     else if (read.value) use(*read.value);                        // a `null` document: no value

#include "engine/json/Codec.h"
#include "engine/json/Fields.h"
#include "engine/json/TypeRegistry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

// The outcome of a read. `value` is empty for a document holding just `null` (no record) and
// after an error; `error` is empty unless the text or a value did not fit, and then names the
// place: "$.kids[0].avatar_id: expected an integer, got the string \"x\"".
template <class T> struct Result {
    std::optional<T> value;
    std::string error;

    bool Ok() const { return error.empty(); }
};

// What a parse accepts. Local files and server replies are refused beyond these, so a damaged
// or hostile text cannot hold the main thread or the memory.
struct ParseStats {
    // Member-name look-ups made to find repeated names (a hash look-up counts one).
    std::size_t nameComparisons = 0;
};
struct ParseLimits {
    std::size_t maxBytes = 32 * 1024 * 1024;
    int maxDepth = 256;
    ParseStats* stats = nullptr; // filled when set
};

// Parses text in time proportional to its length; nullopt with the reason in `error` when it
// is not JSON or exceeds the limits. Comments are allowed.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr,
                          const ParseLimits& limits = {});
// Writes a tree: compact when `indent` is negative, else one member per line with that many
// blanks per level. Invalid UTF-8 in texts is replaced rather than failing.
std::string Dump(const Json& json, int indent = -1);
// Logs a write error (a polymorphic record with no registered tag).
void ReportWriteError(const std::string& error);

template <class T> Json ToJson(const T& value, const WriteOptions& options = {}) {
    WriteContext ctx;
    ctx.options = &options;
    Json out;
    WriteValue(value, out, FieldOptions{}, ctx);
    if (!ctx.error.empty()) {
        ReportWriteError(ctx.error);
    }
    return out;
}

template <class T> std::string ToString(const T& value, int indent = -1, const WriteOptions& options = {}) {
    return Dump(ToJson(value, options), indent);
}

template <class T> Result<T> FromJson(const Json& json) {
    Result<T> result;
    if (json.is_null()) {
        return result;
    }
    ReadContext ctx;
    T value{};
    if (!ReadValue(value, json, FieldOptions{}, ctx)) {
        result.error = ctx.error;
        return result;
    }
    result.value = std::move(value);
    return result;
}

template <class T> Result<T> FromString(std::string_view text) {
    std::string error;
    std::optional<Json> json = Parse(text, &error);
    if (!json) {
        Result<T> result;
        result.error = std::move(error);
        return result;
    }
    return FromJson<T>(*json);
}

// Lets `Derived` stand where a `Base` pointer is declared, written with {"$type": tag, ...}.
// Call once at start-up for each derived record type; false when the tag or type is taken.
template <Record Base, Record Derived>
requires(std::is_base_of_v<Base, Derived>&& std::is_polymorphic_v<Base>&&
             std::is_default_constructible_v<Derived>) bool RegisterType(std::string tag) {
    typename TypeRegistry<Base>::Entry entry{
        std::move(tag),
        typeid(Derived),
        [] { return std::unique_ptr<Base>(std::make_unique<Derived>()); },
        [](const Base& object, Json& out, WriteContext& ctx) {
            WriteMembers(static_cast<const Derived&>(object), out, ctx);
        },
        [](Base& object, const Json& in, ReadContext& ctx) {
            return ReadMembers(static_cast<Derived&>(object), in, ctx);
        },
    };
    return TypeRegistry<Base>::Add(std::move(entry));
}

} // namespace engine::json

#pragma once

// The JSON form of an animation curve, for template fields, clip documents and
// skeleton documents:
//
//     {"keys": [[0, 1], [0.5, 2, 0, 0], {"time": 1, "value": 3, "step": true}],
//      "preWrapMode": "Clamp", "postWrapMode": "Loop"}
//
// A key is [time, value], [time, value, inTangent, outTangent] or an object
// with those members. A key written without tangents gets the slopes to its
// neighbours, so a curve of bare keys is a straight line from key to key.
// "step": true holds the key's value until the next key. The wrap modes are
// "Clamp" (default), "Loop" and "PingPong".

#include "engine/json/Json.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

constexpr auto EnumNames(WrapMode) {
    return json::MakeEnumNames<WrapMode>(
        {{WrapMode::Clamp, "Clamp"}, {WrapMode::Loop, "Loop"}, {WrapMode::PingPong, "PingPong"}});
}

namespace curve_json {
void Write(const AnimationCurve& curve, json::Json& out);
bool Read(AnimationCurve& curve, const json::Json& in, json::ReadContext& ctx);
} // namespace curve_json

} // namespace engine

namespace engine::json {

template <> struct Codec<AnimationCurve> {
    static constexpr bool Nullable = false;
    static void Write(const AnimationCurve& curve, Json& out, const FieldOptions&, WriteContext&) {
        curve_json::Write(curve, out);
    }
    static bool Read(AnimationCurve& curve, const Json& in, const FieldOptions&, ReadContext& ctx) {
        return curve_json::Read(curve, in, ctx);
    }
};

} // namespace engine::json

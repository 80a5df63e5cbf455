/*
 * Turns animation curves into JSON and back. Reading collects the keys as written, sorts them by
 * time, works out slopes for keys that gave none and only then builds the curve, so a failed read
 * leaves the caller's curve as it was. Errors go through ctx.Fail, and its result is handed up
 * through the readers. Writing puts out explicit tangents, so reading the result back does not
 * derive them again.
 */
#include "engine/tween/AnimationCurveJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine::curve_json {

namespace {

// A key as parsed, before slopes are filled in. The flag is needed because 0 is a valid tangent
// and so cannot mark a missing one.
struct ReadKey {
    Keyframe key;
    bool hasTangents = false;
};

bool ReadNumber(const json::Json& in, float& out, std::string_view what, json::ReadContext& ctx) {
    if (!in.is_number()) {
        return ctx.Fail(std::string("expected a number for ") + std::string(what) + ", got " +
                        json::DescribeValue(in));
    }
    out = in.get<float>();
    return true;
}

// Object members that are absent keep the defaults of Keyframe. One tangent, or a true step, is
// enough to set hasTangents, and then Read derives neither side.
bool ReadOneKey(const json::Json& in, ReadKey& out, json::ReadContext& ctx) {
    if (in.is_array()) {
        if (in.size() != 2 && in.size() != 4) {
            return ctx.Fail("expected a key [time, value] or [time, value, inTangent, outTangent]");
        }
        if (!ReadNumber(in[0], out.key.time, "the time", ctx) ||
            !ReadNumber(in[1], out.key.value, "the value", ctx)) {
            return false;
        }
        if (in.size() == 4) {
            out.hasTangents = true;
            return ReadNumber(in[2], out.key.inTangent, "the in tangent", ctx) &&
                   ReadNumber(in[3], out.key.outTangent, "the out tangent", ctx);
        }
        return true;
    }
    if (!in.is_object()) {
        return ctx.Fail("expected a key array or object, got " + json::DescribeValue(in));
    }
    for (const auto& [name, value] : in.items()) {
        json::PathScope scope(ctx.path, name);
        if (name == "time") {
            if (!ReadNumber(value, out.key.time, "the time", ctx)) {
                return false;
            }
        } else if (name == "value") {
            if (!ReadNumber(value, out.key.value, "the value", ctx)) {
                return false;
            }
        } else if (name == "inTangent") {
            out.hasTangents = true;
            if (!ReadNumber(value, out.key.inTangent, "the in tangent", ctx)) {
                return false;
            }
        } else if (name == "outTangent") {
            out.hasTangents = true;
            if (!ReadNumber(value, out.key.outTangent, "the out tangent", ctx)) {
                return false;
            }
        } else if (name == "step") {
            if (!value.is_boolean()) {
                return ctx.Fail("expected true or false, got " + json::DescribeValue(value));
            }
            if (value.get<bool>()) {
                // A held value is stored as an infinite out tangent, which Write looks for to put
                // step back. A false step changes nothing, so slopes may still be derived.
                out.hasTangents = true;
                out.key.outTangent = std::numeric_limits<float>::infinity();
            }
        } else {
            // Unknown members fail instead of being skipped, so a misspelt name is reported.
            return ctx.Fail("unknown key member \"" + name + "\"");
        }
    }
    return true;
}

bool ReadWrap(const json::Json& in, WrapMode& out, json::ReadContext& ctx) {
    json::FieldOptions options;
    return json::ReadValue(out, in, options, ctx);
}

} // namespace

void Write(const AnimationCurve& curve, json::Json& out) {
    json::Json keys = json::Json::array();
    for (const Keyframe& k : curve.Keys()) {
        // JSON has no number for infinity, so a stepped key needs the object form.
        if (std::isinf(k.outTangent)) {
            keys.push_back(json::Json{{"time", k.time}, {"value", k.value}, {"step", true}});
        } else {
            keys.push_back(json::Json::array({k.time, k.value, k.inTangent, k.outTangent}));
        }
    }
    out = json::Json::object();
    out["keys"] = std::move(keys);
    // Clamp is left out because Read starts both modes at Clamp, so a missing member reads back
    // the same.
    if (curve.PreWrapMode() != WrapMode::Clamp) {
        out["preWrapMode"] = std::string(*json::NameOfEnum(curve.PreWrapMode()));
    }
    if (curve.PostWrapMode() != WrapMode::Clamp) {
        out["postWrapMode"] = std::string(*json::NameOfEnum(curve.PostWrapMode()));
    }
}

bool Read(AnimationCurve& curve, const json::Json& in, json::ReadContext& ctx) {
    if (!in.is_object()) {
        return ctx.Fail("expected a curve object {\"keys\": [...]}, got " + json::DescribeValue(in));
    }
    std::vector<ReadKey> keys;
    WrapMode pre = WrapMode::Clamp;
    WrapMode post = WrapMode::Clamp;
    for (const auto& [name, value] : in.items()) {
        json::PathScope scope(ctx.path, name);
        if (name == "keys") {
            if (!value.is_array()) {
                return ctx.Fail("expected an array of keys, got " + json::DescribeValue(value));
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                json::PathScope item(ctx.path, i);
                ReadKey key;
                if (!ReadOneKey(value[i], key, ctx)) {
                    return false;
                }
                keys.push_back(key);
            }
        } else if (name == "preWrapMode") {
            if (!ReadWrap(value, pre, ctx)) {
                return false;
            }
        } else if (name == "postWrapMode") {
            if (!ReadWrap(value, post, ctx)) {
                return false;
            }
        } else {
            return ctx.Fail("unknown curve member \"" + name + "\"");
        }
    }
    // Slopes need neighbours in time order, so sorting comes first. Keys with equal times stay in
    // the order written.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ReadKey& a, const ReadKey& b) { return a.key.time < b.key.time; });
    // Keys without tangents take the slopes towards their neighbours.
    auto slope = [&](std::size_t from, std::size_t to) {
        // Two keys at the same time would divide by zero, so their slope is 0. For [0, 1] and
        // [0.5, 2] it is (2 - 1) / 0.5 = 2, used as the first key's out tangent and the second
        // key's in tangent.
        float span = keys[to].key.time - keys[from].key.time;
        return span != 0.0f ? (keys[to].key.value - keys[from].key.value) / span : 0.0f;
    };
    std::vector<Keyframe> result;
    result.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Keyframe k = keys[i].key;
        if (!keys[i].hasTangents) {
            // The first key has nothing before it and the last nothing after it, so those sides
            // are flat; a lone key gets 0 on both.
            k.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
            k.outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0.0f;
        }
        result.push_back(k);
    }
    curve = AnimationCurve(std::move(result));
    curve.SetPreWrapMode(pre);
    curve.SetPostWrapMode(post);
    return true;
}

} // namespace engine::curve_json

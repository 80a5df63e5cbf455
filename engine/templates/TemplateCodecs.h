#pragma once

// JSON forms of the engine's small value types, for template fields and for
// records that hold them:
//   Vec2   [x, y] or {"x": .., "y": ..}
//   Vec3   [x, y] / [x, y, z] or {"x": .., "y": .., "z": ..} (z defaults to 0)
//   Color  [r, g, b] / [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..} in 0..1,
//          or "#rrggbb" / "#rrggbbaa"
//   AssetRef, TemplateRef, FontRef, PictureRef   the name as a string ("" for none)

#include "engine/core/Math.h"
#include "engine/json/Json.h"
#include "engine/templates/ResourceRefs.h"

#include <array>
#include <string>
#include <string_view>

namespace engine::templates_detail {

// Reads up to `count` floats from an array (at least `required`) or an object
// with the given member names; members not given keep their value.
bool ReadFloats(const json::Json& in, float* out, std::size_t required, std::size_t count,
                std::string_view names, json::ReadContext& ctx);
bool ReadHexColor(const std::string& text, Color& out);

template <class R> struct NameCodec {
    static constexpr bool Nullable = true;
    static void Write(const R& value, json::Json& out, const json::FieldOptions&, json::WriteContext&) {
        out = Name(value);
    }
    static bool Read(R& value, const json::Json& in, const json::FieldOptions&, json::ReadContext& ctx) {
        if (in.is_null()) {
            Name(value).clear();
            return true;
        }
        if (!in.is_string()) {
            return ctx.Fail("expected a name string, got " + json::DescribeValue(in));
        }
        Name(value) = in.get_ref<const json::Json::string_t&>();
        return true;
    }

private:
    static std::string& Name(R& value) {
        if constexpr (requires { value.key; }) {
            return value.key;
        } else {
            return value.name;
        }
    }
    static const std::string& Name(const R& value) { return Name(const_cast<R&>(value)); }
};

} // namespace engine::templates_detail

namespace engine::json {

template <> struct Codec<Vec2> {
    static constexpr bool Nullable = false;
    static void Write(const Vec2& v, Json& out, const FieldOptions&, WriteContext&) {
        out = Json::array({v.x, v.y});
    }
    static bool Read(Vec2& v, const Json& in, const FieldOptions&, ReadContext& ctx) {
        float f[2] = {v.x, v.y};
        if (!templates_detail::ReadFloats(in, f, 2, 2, "xy", ctx)) {
            return false;
        }
        v = {f[0], f[1]};
        return true;
    }
};

template <> struct Codec<Vec3> {
    static constexpr bool Nullable = false;
    static void Write(const Vec3& v, Json& out, const FieldOptions&, WriteContext&) {
        out = Json::array({v.x, v.y, v.z});
    }
    static bool Read(Vec3& v, const Json& in, const FieldOptions&, ReadContext& ctx) {
        float f[3] = {v.x, v.y, in.is_array() ? 0.0f : v.z};
        if (!templates_detail::ReadFloats(in, f, 2, 3, "xyz", ctx)) {
            return false;
        }
        v = {f[0], f[1], f[2]};
        return true;
    }
};

template <> struct Codec<Color> {
    static constexpr bool Nullable = false;
    static void Write(const Color& c, Json& out, const FieldOptions&, WriteContext&) {
        out = Json::array({c.r, c.g, c.b, c.a});
    }
    static bool Read(Color& c, const Json& in, const FieldOptions&, ReadContext& ctx) {
        if (in.is_string()) {
            if (!templates_detail::ReadHexColor(in.get_ref<const Json::string_t&>(), c)) {
                return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + DescribeValue(in));
            }
            return true;
        }
        float f[4] = {c.r, c.g, c.b, in.is_array() ? 1.0f : c.a};
        if (!templates_detail::ReadFloats(in, f, 3, 4, "rgba", ctx)) {
            return false;
        }
        c = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

template <> struct Codec<AssetRef> : templates_detail::NameCodec<AssetRef> {};
template <> struct Codec<TemplateRef> : templates_detail::NameCodec<TemplateRef> {};
template <> struct Codec<FontRef> : templates_detail::NameCodec<FontRef> {};
template <> struct Codec<PictureRef> : templates_detail::NameCodec<PictureRef> {};

} // namespace engine::json

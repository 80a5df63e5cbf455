/*
 * Turns JSON arrays, objects and "#" strings into the floats of the engine's vectors and colours.
 * The codecs in the header put the current or default values in a local array, have it filled here
 * and copy it back only on success, so a failed read leaves the caller's value as it was.
 */
#include "engine/templates/TemplateCodecs.h"

#include <cstdio>

namespace engine::templates_detail {

// `out` may be partly written when this returns false. `names` holds one letter per slot, in the
// order of `out`.
bool ReadFloats(const json::Json& in, float* out, std::size_t required, std::size_t count,
                std::string_view names, json::ReadContext& ctx) {
    if (in.is_array()) {
        if (in.size() < required || in.size() > count) {
            return ctx.Fail("expected an array of " + std::to_string(required) +
                            (required == count ? "" : " to " + std::to_string(count)) + " numbers, got " +
                            std::to_string(in.size()) + " items");
        }
        for (std::size_t i = 0; i < in.size(); ++i) {
            json::PathScope scope(ctx.path, i);
            double value = 0;
            if (!json::ReadFloating(in[i], true, value, ctx)) {
                return false;
            }
            out[i] = static_cast<float>(value);
        }
        return true;
    }
    if (in.is_object()) {
        for (auto it = in.begin(); it != in.end(); ++it) {
            const std::string& key = it.key();
            // A letter's position in `names` is its slot: with "xyz", "z" gives 2. Longer or empty
            // keys never match.
            std::size_t index = key.size() == 1 ? names.find(key[0]) : std::string_view::npos;
            if (index == std::string_view::npos || index >= count) {
                json::PathScope scope(ctx.path, key);
                return ctx.Fail("unknown member; expected one of \"" + std::string(names.substr(0, count)) +
                                "\"");
            }
            json::PathScope scope(ctx.path, key);
            double value = 0;
            if (!json::ReadFloating(it.value(), true, value, ctx)) {
                return false;
            }
            out[index] = static_cast<float>(value);
        }
        // An object has no required members, so {} succeeds and changes nothing.
        return true;
    }
    return ctx.Fail("expected an array of numbers or an object, got " + json::DescribeValue(in));
}

bool ReadHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    // Each pair of digits fills one channel: "#ff8000" gives 255/255 = 1, 128/255 = about 0.502, 0
    // and the default alpha 1.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            char ch = text[j];
            int digit = (ch >= '0' && ch <= '9')   ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    // Written only after every digit has passed, so a bad string leaves `out` alone.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace engine::templates_detail

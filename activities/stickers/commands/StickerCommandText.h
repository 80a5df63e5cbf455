#pragma once

#include "activities/stickers/StickerData.h"

#include <charconv>
#include <string>

namespace marivel::stickers::commands {

// Values in the commands' diagnostic texts: numbers in their shortest form, booleans as words,
// points as "(x, y, z)".
inline std::string CommandValueText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}
inline std::string CommandValueText(int value) {
    return std::to_string(value);
}
inline std::string CommandValueText(bool value) {
    return value ? "True" : "False";
}
inline std::string CommandValueText(const StickerPoint& p) {
    return "(" + CommandValueText(p.x) + ", " + CommandValueText(p.y) + ", " + CommandValueText(p.z) + ")";
}

// "{name} {id}: from {old} to {new}".
template <class V>
std::string ChangeText(const char* name, const StickerData& sticker, const V& from, const V& to) {
    return std::string(name) + " " + std::to_string(sticker.id) + ": from " + CommandValueText(from) +
           " to " + CommandValueText(to);
}

} // namespace marivel::stickers::commands

/*
 * Maps asset types to their names and back, and decides which stored types can stand in for a
 * requested one.
 */
#include "engine/content/AssetType.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Both lookups scan this table, so a type missing here reads as "unknown" and cannot be found by
// name.
constexpr std::array<std::pair<AssetType, std::string_view>, 7> kNames{{
    {AssetType::Sprite, "sprite"},
    {AssetType::SpriteSheet, "spritesheet"},
    {AssetType::Texture, "texture"},
    {AssetType::AudioClip, "audio"},
    {AssetType::Text, "text"},
    {AssetType::Template, "template"},
    {AssetType::Data, "data"},
}};

} // namespace

std::string_view AssetTypeName(AssetType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) {
            return name;
        }
    }
    return "unknown";
}

std::optional<AssetType> AssetTypeFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

// The rule runs one way: a sheet loads as a sprite, but a sprite not as a sheet. Requests for a
// sheet, a clip or a template need an exact match.
bool CanLoadAs(AssetType stored, AssetType requested) {
    if (stored == requested) {
        return true;
    }
    switch (requested) {
    case AssetType::Sprite:
        return stored == AssetType::SpriteSheet;
    case AssetType::Texture:
        return stored == AssetType::Sprite || stored == AssetType::SpriteSheet;
    case AssetType::Text:
        return stored == AssetType::Data || stored == AssetType::Template;
    case AssetType::Data:
        return stored == AssetType::Text || stored == AssetType::Template;
    default:
        return false;
    }
}

} // namespace engine

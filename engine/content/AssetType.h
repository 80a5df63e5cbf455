#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The kinds of asset a catalog entry can hold. The names are the ones used in
// catalog documents and bundle manifests.
enum class AssetType { Sprite, SpriteSheet, Texture, AudioClip, Text, Template, Data };

std::string_view AssetTypeName(AssetType type);
std::optional<AssetType> AssetTypeFromName(std::string_view name);

// Whether an entry stored as `stored` can be loaded as `requested`: a sheet or
// a sprite gives sprites and textures, every JSON-bearing entry can be read as
// text, and text can be read as typed data.
bool CanLoadAs(AssetType stored, AssetType requested);

} // namespace engine

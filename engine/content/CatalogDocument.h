#pragma once

#include "engine/content/AssetType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One bundle a catalog lists: its file next to the catalog, the exact size
// and SHA-256 of that file, and the bundles it needs loaded first.
struct CatalogBundle {
    std::string name;
    std::string file;
    std::int64_t size = 0;
    std::string sha256;
    std::vector<std::string> dependencies;
};

// A named rectangle of a sprite sheet, in pixels from the sheet's top left.
struct SubSprite {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One asset a catalog lists under its key.
struct CatalogEntry {
    std::string key;
    std::string bundle;
    std::string path;
    AssetType type = AssetType::Data;
    std::vector<std::string> labels;
    std::vector<SubSprite> sprites;
    // An audio clip that decodes while it plays (long music) rather than in full when it loads.
    bool streamed = false;

    // The sub-sprite named `name`, or at index `name` when it is a number.
    const SubSprite* FindSubSprite(std::string_view name) const;
};

// A catalog document: our own JSON format.
//
//   {
//     "format": "marivel-catalog", "version": 1,
//     "bundles": [ { "name": "ui", "file": "ui.bundle", "size": 1234,
//                    "sha256": "<64 lower-case hex digits>", "dependencies": ["shared"] } ],
//     "entries": [ { "key": "Buttons", "bundle": "ui", "path": "buttons.png",
//                    "type": "spritesheet", "labels": ["menu"],
//                    "sprites": [ { "name": "play", "x": 0, "y": 0, "width": 16, "height": 16 } ] } ]
//   }
//
// "type" is one of sprite, spritesheet, texture, audio, text, template, data;
// "labels", "sprites" and "dependencies" may be left out; an audio entry may say
// "streamed": true (the clip decodes while it plays; false when left out). Bundle names and
// files are plain names (ContentPath::IsSafeName), entry paths are relative
// paths inside the bundle, keys are unique, non-empty and hold no '[' or ']'
// (brackets select a sub-sprite: "Sheet[3]", "Sheet[play]"). Dependencies
// name listed bundles and form no cycle.
class CatalogDocument {
public:
    // The document in `text`, or nothing with `error` saying what is wrong.
    static std::optional<CatalogDocument> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;

    const std::vector<CatalogBundle>& Bundles() const { return bundles_; }
    const std::vector<CatalogEntry>& Entries() const { return entries_; }
    const CatalogEntry* FindEntry(std::string_view key) const;
    const CatalogBundle* FindBundle(std::string_view name) const;

    // The bundle of `entry` followed by everything it depends on, each once,
    // depth first in listing order.
    std::vector<const CatalogBundle*> BundlesFor(const CatalogEntry& entry) const;

    // Builders for the packer and for tests; Validate checks what Parse checks.
    void AddBundle(CatalogBundle bundle);
    void AddEntry(CatalogEntry entry);
    bool Validate(std::string& error) const;

private:
    void Reindex();

    std::vector<CatalogBundle> bundles_;
    std::vector<CatalogEntry> entries_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Index = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;
    Index entryIndex_;
    Index bundleIndex_;
};

} // namespace engine

#pragma once

#include "engine/content/AssetDecoders.h"
#include "engine/content/ContentOperation.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// An asset as loaded: the bytes and the decoded object. Shared by every
// handle of the same key and type; the catalog counts those handles.
struct LoadedAsset {
    std::string id;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    DecodedAsset decoded;
    int references = 0;
};

// One load by key. It ends failed for a missing key, a type the entry cannot
// give, a bundle that cannot be fetched or verified, or bytes that do not
// decode; otherwise it gives the asset until it is released
// (ContentCatalog::Release).
class AssetLoadOperation : public ContentOperation {
public:
    AssetLoadOperation(std::string key, AssetType type) : key_(std::move(key)), type_(type) {}

    // The key as asked for, such as "Sheet[play]".
    const std::string& Key() const { return key_; }
    AssetType Type() const { return type_; }
    bool IsReleased() const { return released_; }

    // The decoded object as T; null when not loaded, released, or made as
    // another type.
    template <class T> std::shared_ptr<T> Get() const {
        if (!asset_ || !asset_->decoded.object || asset_->decoded.type != typeid(T)) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(asset_->decoded.object);
    }
    // The raw bytes of the asset's file; null when not loaded or released.
    std::shared_ptr<const std::vector<std::uint8_t>> Bytes() const {
        return asset_ ? asset_->bytes : nullptr;
    }
    // Text assets: the text; empty when not loaded.
    std::string Text() const;
    // Templates and data: the parsed document; null JSON when not loaded.
    nlohmann::ordered_json Json() const;

private:
    friend class ContentCatalog;
    friend class ContentCatalogState;

    std::string key_;
    AssetType type_;
    std::shared_ptr<LoadedAsset> asset_;
    bool released_ = false;
};

using AssetHandle = std::shared_ptr<AssetLoadOperation>;

} // namespace engine

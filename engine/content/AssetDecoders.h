#pragma once

#include "engine/content/AssetType.h"
#include "engine/content/CatalogDocument.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace engine {

// What a decoder is given besides the bytes: the catalog entry, the sub-sprite
// when a sheet's sprite was asked for ("Sheet[3]"), and the requested type.
struct AssetSource {
    const CatalogEntry& entry;
    const SubSprite* subSprite = nullptr;
    AssetType requested = AssetType::Data;
};

// A decoded asset: the object and the type it was made as, so typed
// accessors can refuse a wrong cast.
struct DecodedAsset {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);
};

// Turns an asset's bytes into objects, per requested asset type. Pictures
// and sounds are decoded by the renderer and the audio layer, which register
// here; text, templates and data have built-in decoders (std::string and
// nlohmann::ordered_json). A type without a decoder loads as bytes only.
class AssetDecoders {
public:
    template <class T>
    using Decoder = std::function<std::shared_ptr<T>(const std::vector<std::uint8_t>&, const AssetSource&)>;

    AssetDecoders();

    // Replaces the decoder of `type`. A decoder that returns null or throws
    // fails the load.
    template <class T> void Register(AssetType type, Decoder<T> decoder) {
        decoders_[type] = [decoder = std::move(decoder)](const std::vector<std::uint8_t>& bytes,
                                                         const AssetSource& source) -> DecodedAsset {
            std::shared_ptr<T> object = decoder(bytes, source);
            if (!object) {
                return {};
            }
            return {std::static_pointer_cast<void>(object), typeid(T)};
        };
    }
    void Unregister(AssetType type) { decoders_.erase(type); }
    bool Has(AssetType type) const { return decoders_.contains(type); }

    // Nothing when no decoder is registered; a DecodedAsset with no object
    // when the decoder refused the bytes (`error` tells why).
    std::optional<DecodedAsset> Decode(const std::vector<std::uint8_t>& bytes, const AssetSource& source,
                                       std::string& error) const;

private:
    using Erased = std::function<DecodedAsset(const std::vector<std::uint8_t>&, const AssetSource&)>;
    std::map<AssetType, Erased> decoders_;
};

} // namespace engine

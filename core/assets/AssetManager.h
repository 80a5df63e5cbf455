#pragma once

#include "core/SerializableDictionary.h"
#include "core/assets/JsonAssetGetter.h"
#include "engine/content/AssetHandle.h"
#include "engine/core/Routine.h"
#include "engine/templates/ResourceRefs.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Sprite;
class Texture;
} // namespace engine

namespace marivel {

// Loads sprites, textures and audio clips by name into three process-wide
// caches. Each owner of loaded assets holds its own instance, which records
// the names it cached and the loads it holds; Dispose releases exactly those
// and removes those names from all three caches (also names another owner
// cached: names are not counted per owner). The cached objects themselves are
// shared, so an object another owner already holds stays valid.
class AssetManager {
public:
    using SpriteCache = SerializableDictionary<std::string, std::shared_ptr<engine::Sprite>>;
    using TextureCache = SerializableDictionary<std::string, std::shared_ptr<engine::Texture>>;
    using AudioCache = SerializableDictionary<std::string, std::shared_ptr<engine::AudioClip>>;

    AssetManager() = default;
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;
    ~AssetManager() = default;

    // The catalog key of a path: the file name without folders and last extension.
    static std::string GetAssetLoadingName(const std::string& path);

    // A missing name raises KeyNotFoundError ("{name} not found in SerializableDictionary").
    static std::shared_ptr<engine::Sprite> GetCachedSprite(const std::string& name);
    static std::shared_ptr<engine::Texture> GetCachedTexture2D(const std::string& name);
    // A missing name gives no clip.
    static std::shared_ptr<engine::AudioClip> GetCachedAudioClip(const std::string& name);
    // Stores a clip the caller loaded itself; no instance records the name.
    static void CacheAudioClipDirect(const std::string& name, std::shared_ptr<engine::AudioClip> clip);
    // Stores a sprite the caller made itself; no instance records the name.
    static void CacheSpriteDirect(const std::string& name, std::shared_ptr<engine::Sprite> sprite);

    engine::Routine<> CacheSprite(std::string name);
    engine::Routine<> CacheSprites(std::vector<std::string> names);
    engine::Routine<> CacheTexture2D(std::string name);
    engine::Routine<> CacheAudioClip(std::string name);

    void Dispose();

    const std::vector<std::string>& LoadedAssets() const { return _locallyLoadedAssets; }
    static const SpriteCache& SpritesByName();
    static const TextureCache& TexturesByName();
    static const AudioCache& AudioClipByName();
    // Empties the three caches (tests and a fresh start).
    static void ClearCaches();

    // Starts an asynchronous load of the JSON text at the name's catalog key.
    template <class T>
    static std::shared_ptr<JsonAssetGetterAsync<T>> GetJsonAsType(const std::string& name) {
        return JsonAssetGetterAsync<T>::Start(GetAssetLoadingName(name));
    }
    // The same for a catalog reference held by a design record: a blank or
    // unknown key completes the getter without a record.
    template <class T>
    static std::shared_ptr<JsonAssetGetterAsync<T>>
    GetJsonAssetReferenceAsType(const engine::AssetRef& reference) {
        return JsonAssetGetterAsync<T>::Start(reference.key);
    }
    // Loads with a blocking wait; raises an error when the text cannot be loaded or read.
    template <class T> static T GetJsonAsTypeSynchronous(const std::string& name) {
        return JsonAssetGetterSyncronous<T>(GetAssetLoadingName(name)).asset;
    }

private:
    std::vector<std::string> _locallyLoadedAssets;
    std::vector<engine::AssetHandle> _assetHandles;
};

} // namespace marivel

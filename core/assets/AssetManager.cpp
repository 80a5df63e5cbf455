/*
 * Loads sprites, textures and audio clips through the content catalog and publishes them by name
 * in caches that all instances share. A loading routine shortens the caller's path to a catalog
 * key, waits for the load, and stores the result under the full name it was given, so look-ups
 * must use that same string. Each instance also notes its handles and names, which Dispose uses to
 * give back the loads and drop the cache entries.
 */
#include "core/assets/AssetManager.h"
#include "core/stories/StoryId.h"

#include "core/DataLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace marivel {

namespace {

struct Caches {
    AssetManager::SpriteCache sprites;
    AssetManager::TextureCache textures;
    AssetManager::AudioCache audio;
};

Caches& C() {
    static Caches caches;
    return caches;
}

// Blocks on a load that has not ended yet.
void Block(const engine::AssetHandle& handle) {
    if (!handle->IsDone()) {
        handle->WaitForCompletion();
    }
}

} // namespace

// The key is the leftmost run of characters other than '/', '\\' and '.' that ends either at the
// last '.' of the path or at its end. Only the run just before the last '.' can end there, and it
// comes before any run that ends the path, so two look-ups decide.
std::string AssetManager::GetAssetLoadingName(const std::string& path) {
    static constexpr const char* kBreaks = "/\\.";
    const auto runBefore = [&](std::size_t end) {
        // The test for 0 keeps end - 1 from wrapping round to the largest size_t, which would make
        // the search cover the whole path.
        const std::size_t cut = end == 0 ? std::string::npos : path.find_last_of(kBreaks, end - 1);
        return cut == std::string::npos ? std::size_t{0} : cut + 1;
    };
    // In "ui/star.png" the last '.' is at 7 and the run before it starts at 3, which gives "star".
    // In "ui/.png" that run is empty, so the second look-up gives "png".
    if (const std::size_t dot = path.rfind('.'); dot != std::string::npos) {
        if (const std::size_t start = runBefore(dot); start < dot) {
            return path.substr(start, dot - start);
        }
    }
    const std::size_t start = runBefore(path.size());
    return start < path.size() ? path.substr(start) : std::string();
}

std::shared_ptr<engine::Sprite> AssetManager::GetCachedSprite(const std::string& name) {
    return C().sprites.Get(name);
}

std::shared_ptr<engine::Texture> AssetManager::GetCachedTexture2D(const std::string& name) {
    return C().textures.Get(name);
}

std::shared_ptr<engine::AudioClip> AssetManager::GetCachedAudioClip(const std::string& name) {
    std::shared_ptr<engine::AudioClip> clip;
    C().audio.TryGetValue(name, clip);
    return clip;
}

void AssetManager::CacheAudioClipDirect(const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
    C().audio.Set(name, std::move(clip));
}

void AssetManager::CacheSpriteDirect(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
    C().sprites.Set(name, std::move(sprite));
}

engine::Routine<> AssetManager::CacheSprite(std::string name) {
    co_await engine::NextFrame{};
    std::vector<std::string> names;
    names.push_back(std::move(name));
    co_await CacheSprites(std::move(names));
}

engine::Routine<> AssetManager::CacheSprites(std::vector<std::string> names) {
    co_await engine::NextFrame{};
    auto& catalog = engine::ContentCatalog::Instance();
    std::vector<engine::AssetHandle> loads;
    loads.reserve(names.size());
    for (const auto& name : names) {
        // Every load is started before the first is waited on. The handles keep the order of the
        // names, so loads[i] belongs to names[i] below.
        loads.push_back(catalog.LoadSprite(GetAssetLoadingName(name)));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A frame is given up only after a wait that blocked; loads that have already ended are
        // stored without a pause between them.
        if (!loads[i]->IsDone()) {
            Block(loads[i]);
            co_await engine::NextFrame{};
        }
        C().sprites.Set(names[i], loads[i]->Get<engine::Sprite>());
        _assetHandles.push_back(loads[i]);
        _locallyLoadedAssets.push_back(names[i]);
    }
}

engine::Routine<> AssetManager::CacheTexture2D(std::string name) {
    co_await engine::NextFrame{};
    auto handle = engine::ContentCatalog::Instance().LoadSprite(GetAssetLoadingName(name));
    // The handle is noted before the wait, so Dispose releases it even when the error below ends
    // the routine.
    _assetHandles.push_back(handle);
    Block(handle);
    co_await engine::NextFrame{};
    auto sprite = handle->Get<engine::Sprite>();
    if (!sprite) {
        throw std::runtime_error("The texture of '" + name + "' could not be loaded: " + handle->Error());
    }
    // The load was for a sprite; what is cached is the texture beneath it.
    C().textures.Set(name, sprite->texture());
    _locallyLoadedAssets.push_back(name);
}

engine::Routine<> AssetManager::CacheAudioClip(std::string name) {
    co_await engine::NextFrame{};
    std::string key = GetAssetLoadingName(name);
    // Narration keys are rewritten for the catalog look-up only; the clip is still cached under
    // the name the caller passed.
    if (key.find("narration_") != std::string::npos) {
        key = StoryId::WithGospelName(std::move(key), StoryId(StoryId::Gospel).NarrationKey());
    }
    // A key that fails this check ends the routine without an error, and nothing is cached or
    // noted for the name.
    if (!DataLoader::CheckCatalogKey(key)) {
        co_return;
    }
    auto handle = engine::ContentCatalog::Instance().LoadAudioClip(key);
    _assetHandles.push_back(handle);
    Block(handle);
    co_await engine::NextFrame{};
    C().audio.Set(name, handle->Get<engine::AudioClip>());
    _locallyLoadedAssets.push_back(name);
}

// The destructor does not call this, so the owner has to. Emptying both lists at the end means a
// second call releases nothing, and the instance can load again.
void AssetManager::Dispose() {
    auto& catalog = engine::ContentCatalog::Instance();
    for (auto& handle : _assetHandles) {
        catalog.Release(handle);
    }
    auto& caches = C();
    for (const auto& name : _locallyLoadedAssets) {
        caches.textures.Remove(name);
        caches.sprites.Remove(name);
        caches.audio.Remove(name);
    }
    _assetHandles.clear();
    _locallyLoadedAssets.clear();
}

const AssetManager::SpriteCache& AssetManager::SpritesByName() {
    return C().sprites;
}

const AssetManager::TextureCache& AssetManager::TexturesByName() {
    return C().textures;
}

const AssetManager::AudioCache& AssetManager::AudioClipByName() {
    return C().audio;
}

// Instances keep their noted names and handles, so each still needs its Dispose to give the loads
// back.
void AssetManager::ClearCaches() {
    C() = Caches{};
}

} // namespace marivel

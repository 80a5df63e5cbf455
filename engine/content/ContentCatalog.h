#pragma once

#include "engine/content/AssetDecoders.h"
#include "engine/content/AssetHandle.h"
#include "engine/content/CatalogDocument.h"
#include "engine/content/CatalogLoadOperation.h"
#include "engine/content/ContentLocation.h"
#include "engine/content/ContentQuery.h"
#include "engine/content/ContentRequest.h"
#include "engine/content/DownloadOperation.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class ContentCatalogState;

struct ContentCatalogSettings {
    // The catalog installed with the app (its bundles are read in place);
    // empty for none.
    std::filesystem::path installedCatalog;
    // Where downloaded bundles and copies of remote catalogs are kept.
    std::filesystem::path cacheFolder;
    // The client for http(s) addresses; null makes the catalog use its own.
    HttpClient* http = nullptr;
    // How long a blocking wait drives transfers before it fails.
    double blockingTimeoutSeconds = 30.0;
    // The most bytes taken for a bundle the catalog lists with size 0 (a
    // listed size is the limit of every other bundle).
    std::uint64_t maxUnsizedBundleBytes = 64ull * 1024 * 1024;
};

// The content catalog system: catalogs list keys with their bundle and the
// bundles those depend on; bundles are fetched from the catalog's address
// into the cache folder; assets load by key.
//
// Everything runs on the main thread. Work advances in Update, which the
// frame loop calls once per frame; every blocking wait drives Update itself.
// Loads, downloads and queries issued while a catalog load is in flight wait
// for it. Catalogs loaded later add to the earlier ones; a key listed by
// several catalogs loads from the first catalog that lists it.
//
// A catalog loaded with LoadCatalog has its bundles downloaded into the cache
// folder, whatever its scheme (http(s), file://, a path); the installed
// catalog's bundles are read from beside it and count as on the device.
class ContentCatalog {
public:
    using RequestHook = std::function<void(const std::shared_ptr<ContentRequest>&)>;
    using TextCallback = std::function<void(const std::string& key, const std::string& text)>;

    explicit ContentCatalog(ContentCatalogSettings settings = {});
    ~ContentCatalog();
    ContentCatalog(const ContentCatalog&) = delete;
    ContentCatalog& operator=(const ContentCatalog&) = delete;

    // The app's catalog system; Configure it before the first scene.
    static ContentCatalog& Instance();
    // Replaces the settings; only before Initialize.
    void Configure(ContentCatalogSettings settings);
    // Drops every catalog, operation, hook and the initialisation and takes
    // new settings, also after Initialize (tests and a fresh engine).
    void Reset(ContentCatalogSettings settings = {});
    const ContentCatalogSettings& Settings() const;

    // Per frame: advances transfers, catalog loads, downloads and loads, and
    // runs their completion callbacks.
    void Update();

    // Loads the installed catalog. Every call returns the same operation.
    CatalogLoadHandle Initialize();
    bool IsInitialized() const;

    // Loads a catalog from an address (path, file:// or http(s)://).
    CatalogLoadHandle LoadCatalog(const std::string& address);
    bool IsCatalogLoadInFlight() const;
    std::vector<std::string> CatalogAddresses() const;

    // Keys of every loaded catalog, each once, in load order.
    std::vector<std::string> Keys() const;
    // Whether a loaded catalog lists the key ("Sheet[3]" also needs that
    // sub-sprite); with a type, whether it can be loaded as that type.
    bool HasKey(const std::string& key) const;
    bool HasKey(const std::string& key, AssetType type) const;
    // The entry a key loads from, or null.
    const CatalogEntry* FindEntry(const std::string& key) const;

    // Where the loaded catalogs keep a key (one location per catalog that
    // lists it; empty when none does).
    std::vector<ContentLocation> Locations(const std::string& key) const;
    std::shared_ptr<ContentQuery<std::vector<ContentLocation>>> LoadLocations(const std::string& key);

    // Bytes still to download for the key's bundles; 0 when all are on the
    // device, nothing when no catalog lists the key.
    std::optional<std::int64_t> DownloadSize(const std::string& key) const;
    // The same as an operation; it fails (size 0) for an unknown key.
    std::shared_ptr<ContentQuery<std::int64_t>> GetDownloadSize(const std::string& key);

    // Downloads the key's missing bundles into the cache.
    DownloadHandle DownloadDependencies(const std::string& key);

    // Removes the cached bundles of one key; false when no catalog lists it.
    bool ClearDependencyCache(const std::string& key);
    // Removes every cached bundle.
    void ClearBundleCache();
    // Forgets every catalog except the installed one.
    void ClearCatalogs();
    // Deletes the stored copies of remote catalogs.
    void ClearCatalogCacheFolder();
    std::filesystem::path CacheFolder() const;

    // Loads by key. Sub-sprites of sheets: "Sheet[3]" or "Sheet[name]".
    AssetHandle Load(const std::string& key, AssetType type);
    AssetHandle Load(const std::string& key, AssetType type, std::function<void(const AssetHandle&)> done);
    AssetHandle LoadSprite(const std::string& key) { return Load(key, AssetType::Sprite); }
    AssetHandle LoadTexture(const std::string& key) { return Load(key, AssetType::Texture); }
    AssetHandle LoadAudioClip(const std::string& key) { return Load(key, AssetType::AudioClip); }
    AssetHandle LoadText(const std::string& key) { return Load(key, AssetType::Text); }
    AssetHandle LoadTemplate(const std::string& key) { return Load(key, AssetType::Template); }
    AssetHandle LoadData(const std::string& key) { return Load(key, AssetType::Data); }

    // Loads every text asset under `address`: the key itself, every entry
    // carrying it as a label, and, when it ends with '/', every key starting
    // with it. `callback` runs once per text as it arrives; the operation
    // ends when all have, failed when none matched or one failed.
    std::shared_ptr<ContentOperation> LoadAllText(const std::string& address, TextCallback callback);

    // Gives up one handle's hold on its asset. The asset stays loaded while
    // other handles hold it. Releasing twice, or a failed handle, does nothing.
    void Release(const AssetHandle& handle);
    bool IsLoaded(const std::string& key, AssetType type) const;
    int ReferenceCount(const std::string& key, AssetType type) const;

    AssetDecoders& Decoders();

    // Sees every outgoing request (catalogs and bundles, any scheme) before
    // it starts, with a handle that can abort it. Returns an id for removal.
    int AddRequestHook(RequestHook hook);
    void RemoveRequestHook(int id);

private:
    std::shared_ptr<class ContentCatalogState> state_;
};

} // namespace engine

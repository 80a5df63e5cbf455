#pragma once

#include "engine/content/AssetDecoders.h"
#include "engine/content/AssetHandle.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/BundleCache.h"
#include "engine/content/CatalogDocument.h"
#include "engine/content/CatalogLoadOperation.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentFetcher.h"
#include "engine/content/ContentLocation.h"
#include "engine/content/DownloadOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// The working state behind ContentCatalog: loaded catalogs, transfers in
// flight, pending loads and the table of loaded assets. Operations reach it
// through a weak pointer (as their ContentPump) to drive blocking waits.
class ContentCatalogState : public ContentPump {
public:
    explicit ContentCatalogState(ContentCatalogSettings settings);
    ~ContentCatalogState() override;

    void Update() override;
    double DefaultTimeoutSeconds() const override { return settings_.blockingTimeoutSeconds; }

    // One loaded catalog document and where it came from.
    struct Catalog {
        std::string address;
        bool installed = false;
        CatalogDocument document;
    };

    // A key resolved against the loaded catalogs.
    struct Resolved {
        std::shared_ptr<const Catalog> catalog;
        const CatalogEntry* entry = nullptr;
        const SubSprite* subSprite = nullptr;
        std::string error;
    };

    ContentCatalogSettings settings_;
    std::unique_ptr<ContentFetcher> fetcher_;
    BundleCache cache_;
    AssetDecoders decoders_;
    std::vector<std::shared_ptr<const Catalog>> catalogs_;
    CatalogLoadHandle initialize_;

    CatalogLoadHandle StartCatalogLoad(const std::string& address, bool installed);
    bool CatalogLoadInFlight() const;

    Resolved Resolve(const std::string& key) const;
    std::vector<ContentLocation> Locations(const std::string& key) const;
    std::optional<std::int64_t> DownloadSize(const std::string& key) const;
    bool IsOnDevice(const Catalog& catalog, const CatalogBundle& bundle) const;
    std::string BundleAddress(const Catalog& catalog, const CatalogBundle& bundle) const;

    // Runs `answer` once no catalog load is in flight (at once when none is).
    void WhenCatalogsReady(std::shared_ptr<ContentOperation> owner, std::function<void()> answer);

    AssetHandle StartLoad(const std::string& key, AssetType type);
    DownloadHandle StartDownload(const std::string& key);
    std::shared_ptr<ContentOperation> StartTextGroup(const std::string& address,
                                                     ContentCatalog::TextCallback callback);
    void Release(const AssetHandle& handle);
    std::string AssetId(const std::string& key, AssetType type) const;
    void SetSelf(std::weak_ptr<ContentCatalogState> self) { self_ = std::move(self); }
    template <class Operation> void Attach(Operation& operation) const { operation.pump_ = self_; }

    std::unordered_map<std::string, std::shared_ptr<LoadedAsset>> loaded_;

private:
    struct PendingLoad {
        AssetHandle operation;
        Resolved resolved;
        bool started = false;
        std::vector<std::shared_ptr<BundleFetch>> fetches;
    };
    struct Deferred {
        std::shared_ptr<ContentOperation> owner;
        std::function<void()> answer;
    };

    void PollCatalogLoads();
    void FinishCatalogLoad(const CatalogLoadHandle& operation);
    void PollFetches();
    void PollDownloads();
    void PollLoads();
    void RunDeferred();

    // The fetches needed to have every bundle of `resolved` on the device;
    // empty `error` unless a fetch could not start.
    std::vector<std::shared_ptr<BundleFetch>> FetchesFor(const Resolved& resolved);
    std::shared_ptr<BundleFetch> FetchBundle(const Catalog& catalog, const CatalogBundle& bundle);
    void ReadAsset(PendingLoad& load);
    // Size and last write of a bundle file, as one look-up gives them.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    // One look-up of a regular file; nothing for anything else (missing, a folder, or a link
    // when `followLinks` is false).
    static std::optional<FileStamp> RegularFileStamp(const std::filesystem::path& file, bool followLinks);
    // The bundle's file on the device, checked; `stamp` is set when the check looked it up, and
    // `whole` holds the file's bytes when its digest was checked from them now.
    std::optional<std::filesystem::path> BundleFile(const Catalog& catalog, const CatalogBundle& bundle,
                                                    std::string& error, std::optional<FileStamp>& stamp,
                                                    std::vector<std::uint8_t>& whole);

    std::vector<CatalogLoadHandle> catalogLoads_;
    std::unordered_map<std::string, std::shared_ptr<BundleFetch>> fetches_;
    std::vector<DownloadHandle> downloads_;
    std::vector<std::shared_ptr<PendingLoad>> loads_;
    std::vector<Deferred> deferred_;
    // The bundle's index, read once while its file keeps its size and time: assets are read one
    // at a time, often many from one bundle.
    // `stamp` is the file's own when the caller has just looked it up; `whole` its bytes when the
    // caller has just read them. A small bundle's bytes are kept with its index (up to
    // kKeptBytesLimit in all), so its later assets come from memory while the file keeps its size
    // and time; `kept` is set to them, or to nothing.
    std::shared_ptr<const BundleArchive> ArchiveOf(const std::filesystem::path& file,
                                                   std::optional<FileStamp> stamp,
                                                   std::vector<std::uint8_t> whole,
                                                   std::shared_ptr<const std::vector<std::uint8_t>>& kept,
                                                   std::string& error);

    // Bundle files (by path) whose digest was checked in this run.
    std::unordered_set<std::string> verified_;
    struct ReadIndex {
        FileStamp stamp;
        std::shared_ptr<const BundleArchive> archive;
        std::shared_ptr<const std::vector<std::uint8_t>> bytes; // the whole file, when kept
    };
    std::unordered_map<std::string, ReadIndex> indexes_;
    static constexpr std::size_t kKeptBytesLimit = 8 * 1024 * 1024;
    std::size_t keptBytes_ = 0;
    std::weak_ptr<ContentCatalogState> self_;
};

} // namespace engine

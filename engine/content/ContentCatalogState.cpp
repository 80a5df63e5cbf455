/*
 * Takes content from an address to a usable asset in steps driven by Update. Catalog text is
 * fetched, parsed and put in catalogs_; a key is resolved against those; missing bundles are
 * fetched into the cache; the bundle file is checked against its digest, indexed and read, and the
 * decoded asset lands in loaded_ under a reference count. Work that needs catalogs waits while a
 * catalog load is in flight, either in deferred_ or as an unstarted entry in loads_. Polls that
 * end operations walk a copy of their list, since completion callbacks may start new work, and
 * drop finished items afterwards.
 */
#include "engine/content/ContentCatalogState.h"

#include "engine/content/BundleArchive.h"
#include "engine/content/ContentPath.h"
#include "engine/content/Sha256.h"
#include "engine/core/CheckedArithmetic.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_set>

namespace engine {

namespace {

// 64 MiB, handed to the fetcher as the size limit of a catalog reply.
constexpr std::uint64_t kMaxCatalogBytes = 64ull * 1024 * 1024;

template <class T> void EraseDone(std::vector<T>& operations) {
    std::erase_if(operations, [](const T& operation) { return operation->IsDone(); });
}

// Splits "Sheet[name]" into "Sheet" and "name"; a key without brackets has no sub-sprite.
bool SplitSubSprite(const std::string& key, std::string& base, std::string& sub) {
    // The last '[' counts. "Sheet[3]" has 8 characters and its bracket at 5, so the base is the
    // first 5 and the sub-sprite is 8 - 5 - 2 = 1 character from 6: "3". A key such as "[3]", with
    // nothing before the bracket, stays a plain key.
    const size_t open = key.rfind('[');
    if (key.empty() || key.back() != ']' || open == std::string::npos || open == 0) {
        base = key;
        sub.clear();
        return false;
    }
    base = key.substr(0, open);
    sub = key.substr(open + 1, key.size() - open - 2);
    return true;
}

} // namespace

// The fetcher and the cache are both built from settings_, so settings_ has to be declared before
// them in the class. An empty cache folder falls back to one under the system's temporary
// directory.
ContentCatalogState::ContentCatalogState(ContentCatalogSettings settings)
    : settings_(std::move(settings)), fetcher_(std::make_unique<ContentFetcher>(settings_.http)),
      cache_(settings_.cacheFolder.empty() ? std::filesystem::temp_directory_path() / "marivel-content-cache"
                                           : settings_.cacheFolder) {}

ContentCatalogState::~ContentCatalogState() = default;

// The order lets one frame carry a result as far as it can go: a catalog that has just arrived
// releases the deferred answers, and a bundle that has just been stored ends its downloads and
// loads in the same call. Polling loads before fetches would cost them an extra frame.
void ContentCatalogState::Update() {
    fetcher_->Poll();
    PollCatalogLoads();
    RunDeferred();
    PollFetches();
    PollDownloads();
    PollLoads();
}

// ---- Catalog loads ----

CatalogLoadHandle ContentCatalogState::StartCatalogLoad(const std::string& address, bool installed) {
    auto operation = std::make_shared<CatalogLoadOperation>(address, installed);
    Attach(*operation);
    catalogLoads_.push_back(operation);
    // Local paths take the same route as remote ones, so the outcome is picked up by
    // PollCatalogLoads in both cases.
    operation->request_ = fetcher_->Start(address, kMaxCatalogBytes);
    return operation;
}

bool ContentCatalogState::CatalogLoadInFlight() const {
    return std::any_of(catalogLoads_.begin(), catalogLoads_.end(),
                       [](const CatalogLoadHandle& operation) { return !operation->IsDone(); });
}

void ContentCatalogState::PollCatalogLoads() {
    // FinishCatalogLoad can run callbacks that start another catalog load, and the push_back would
    // invalidate iterators into catalogLoads_.
    auto loads = catalogLoads_;
    for (const auto& operation : loads) {
        if (!operation->IsDone() && operation->request_->IsDone()) {
            FinishCatalogLoad(operation);
        }
    }
    EraseDone(catalogLoads_);
}

void ContentCatalogState::FinishCatalogLoad(const CatalogLoadHandle& operation) {
    const std::string& address = operation->Address();
    ContentRequest& request = *operation->request_;
    std::string text;
    // True only for text that came from the address itself, so a stored copy is not written back
    // to the cache.
    bool fresh = false;
    // There are three outcomes: the fetched body, the stored copy, or failure. The stored copy is
    // tried only for a catalog that is not installed and whose request failed without being
    // aborted; an abort ends the load as a failure.
    if (request.Succeeded()) {
        text = request.TakeBody();
        fresh = true;
    } else if (auto stored = operation->IsInstalled() || request.IsAborted() ? std::nullopt
                                                                             : cache_.LoadCatalog(address)) {
        Log::Warning("Catalog " + address + " could not be fetched (" + request.Error() +
                     "); using its stored copy");
        text = std::move(*stored);
    } else {
        std::string message = "Catalog " + address + " could not be fetched: " + request.Error();
        Log::Error(message);
        operation->Fail(std::move(message));
        return;
    }

    std::string error;
    // Parsing comes before any change to catalogs_ or the cache, so a refused document leaves an
    // earlier catalog of the same address and its stored copy as they were.
    auto document = CatalogDocument::Parse(text, error);
    if (!document) {
        std::string message = "Catalog " + address + " refused: " + error;
        Log::Error(message);
        operation->Fail(std::move(message));
        return;
    }
    auto catalog = std::make_shared<Catalog>();
    catalog->address = address;
    catalog->installed = operation->IsInstalled();
    catalog->document = std::move(*document);
    // Counted now because the catalog pointer is moved into the list before the log line is
    // written.
    const size_t keys = catalog->document.Entries().size();
    // A reloaded address takes over its old place in the list, which keeps its precedence in
    // Resolve. Loads that resolved against the old document keep that document through their own
    // reference.
    auto same = std::find_if(catalogs_.begin(), catalogs_.end(),
                             [&](const auto& loaded) { return loaded->address == address; });
    if (same != catalogs_.end()) {
        *same = std::move(catalog);
    } else {
        catalogs_.push_back(std::move(catalog));
    }
    if (fresh && !operation->IsInstalled()) {
        cache_.StoreCatalog(address, text);
    }
    Log::Info("Loaded catalog " + address + " with " + std::to_string(keys) + " keys");
    // Comes last so that a completion callback already finds the new keys.
    operation->Succeed();
}

void ContentCatalogState::WhenCatalogsReady(std::shared_ptr<ContentOperation> owner,
                                            std::function<void()> answer) {
    // The answer may run inside this call, so callers must have attached and registered their
    // operation beforehand.
    if (!CatalogLoadInFlight()) {
        answer();
        return;
    }
    // The stored owner keeps the operation alive until its answer has run, even if the caller
    // drops the handle.
    deferred_.push_back({std::move(owner), std::move(answer)});
}

void ContentCatalogState::RunDeferred() {
    if (deferred_.empty() || CatalogLoadInFlight()) {
        return;
    }
    // An answer can end up in WhenCatalogsReady again and append to deferred_, so the batch is
    // moved out first; clear puts the moved-from vector into a known empty state.
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& item : deferred) {
        // An operation that ended while it was waiting gets no answer.
        if (!item.owner->IsDone()) {
            item.answer();
        }
    }
}

// ---- Look-ups ----

ContentCatalogState::Resolved ContentCatalogState::Resolve(const std::string& key) const {
    // The result has three forms: no entry with an error when the key is unlisted, an entry with
    // an error when only the sub-sprite is wrong, and an entry without error. Callers interested
    // in bundles test the entry; callers that load test the error.
    Resolved resolved;
    std::string base;
    std::string sub;
    const bool wantsSub = SplitSubSprite(key, base, sub);
    for (const auto& catalog : catalogs_) {
        const CatalogEntry* entry = catalog->document.FindEntry(base);
        if (!entry) {
            continue;
        }
        resolved.catalog = catalog;
        resolved.entry = entry;
        if (wantsSub) {
            if (entry->type != AssetType::SpriteSheet) {
                resolved.error = "\"" + base + "\" is not a sprite sheet, so \"" + key + "\" names nothing";
            } else if (!(resolved.subSprite = entry->FindSubSprite(sub))) {
                resolved.error = "sprite sheet \"" + base + "\" has no sprite \"" + sub + "\"";
            }
        }
        // The first catalog listing the base key settles the matter. If its sheet lacks the wanted
        // sprite, a later catalog that has it is not consulted.
        return resolved;
    }
    resolved.error = "no loaded catalog lists the key \"" + key + "\"";
    return resolved;
}

std::string ContentCatalogState::BundleAddress(const Catalog& catalog, const CatalogBundle& bundle) const {
    return ContentFetcher::Sibling(catalog.address, bundle.file);
}

bool ContentCatalogState::IsOnDevice(const Catalog& catalog, const CatalogBundle& bundle) const {
    // Bundles of an installed catalog count as present without a look at the disk; a file that is
    // absent shows up only in BundleFile.
    return catalog.installed || cache_.IsCached(bundle);
}

// Unlike Resolve this visits every catalog and ignores the sub-sprite, so "Sheet[9]" yields the
// sheet's locations whether or not that sprite exists.
std::vector<ContentLocation> ContentCatalogState::Locations(const std::string& key) const {
    std::vector<ContentLocation> locations;
    std::string base;
    std::string sub;
    SplitSubSprite(key, base, sub);
    for (const auto& catalog : catalogs_) {
        const CatalogEntry* entry = catalog->document.FindEntry(base);
        if (!entry) {
            continue;
        }
        ContentLocation location;
        location.primaryKey = key;
        location.type = entry->type;
        location.catalogAddress = catalog->address;
        for (const CatalogBundle* bundle : catalog->document.BundlesFor(*entry)) {
            location.dependencies.push_back({bundle->file, BundleAddress(*catalog, *bundle), bundle->name,
                                             bundle->size, IsOnDevice(*catalog, *bundle)});
        }
        // Joins the first dependency's id and the path inside the bundle: "dir/a.bin" and
        // "img/x.png" give "dir/a.bin#img/x.png". An entry without bundles gives "#img/x.png".
        location.internalId =
            (location.dependencies.empty() ? std::string() : location.dependencies.front().internalId) + "#" +
            entry->path;
        locations.push_back(std::move(location));
    }
    return locations;
}

std::optional<std::int64_t> ContentCatalogState::DownloadSize(const std::string& key) const {
    Resolved resolved = Resolve(key);
    if (!resolved.entry) {
        return std::nullopt;
    }
    std::int64_t size = 0;
    for (const CatalogBundle* bundle : resolved.catalog->document.BundlesFor(*resolved.entry)) {
        // CheckedAdd adds into size and returns false if the sum does not fit. Bundles on the
        // device skip the addition.
        if (!IsOnDevice(*resolved.catalog, *bundle) && !CheckedAdd(size, bundle->size)) {
            Log::Error("The download size of \"" + key + "\" does not fit in 64 bits; the catalog is broken");
            return std::nullopt;
        }
    }
    return size;
}

// ---- Bundle transfers ----

std::shared_ptr<BundleFetch> ContentCatalogState::FetchBundle(const Catalog& catalog,
                                                              const CatalogBundle& bundle) {
    // Fetches are keyed by digest, so keys or catalogs that want the same content at the same time
    // share one transfer.
    auto running = fetches_.find(bundle.sha256);
    // A finished fetch is not reused, because it may hold an error; asking again starts a new
    // transfer.
    if (running != fetches_.end() && !running->second->done) {
        return running->second;
    }
    auto fetch = std::make_shared<BundleFetch>();
    fetch->bundle = bundle;
    fetches_[bundle.sha256] = fetch;
    // A reply longer than the listed size is cut off as a failure; a bundle listed without a
    // size may take the configured maximum.
    const std::uint64_t limit =
        bundle.size > 0 ? static_cast<std::uint64_t>(bundle.size) : settings_.maxUnsizedBundleBytes;
    // A bundle of a local catalog is read only from inside that catalog's folder.
    std::optional<std::filesystem::path> within;
    if (auto local = ContentFetcher::LocalPath(catalog.address)) {
        within = local->parent_path();
    }
    // A download streams into a scratch file of the cache, so a big bundle never sits in memory.
    const std::string address = BundleAddress(catalog, bundle);
    // With an empty part path no scratch file is named, and PollFetches then takes the body from
    // memory instead of a saved file.
    const std::filesystem::path part =
        ContentFetcher::IsHttp(address) ? cache_.NewPartFile() : std::filesystem::path();
    fetch->request = fetcher_->Start(address, limit, within, part);
    return fetch;
}

// An empty result means that there is nothing to wait for, so the load or download can go on in
// the same poll.
std::vector<std::shared_ptr<BundleFetch>> ContentCatalogState::FetchesFor(const Resolved& resolved) {
    std::vector<std::shared_ptr<BundleFetch>> fetches;
    if (resolved.catalog->installed) {
        return fetches;
    }
    for (const CatalogBundle* bundle : resolved.catalog->document.BundlesFor(*resolved.entry)) {
        if (!cache_.IsCached(*bundle)) {
            fetches.push_back(FetchBundle(*resolved.catalog, *bundle));
        }
    }
    return fetches;
}

void ContentCatalogState::PollFetches() {
    auto fetches = fetches_;
    for (const auto& [sha, fetch] : fetches) {
        if (fetch->done || !fetch->request->IsDone()) {
            continue;
        }
        // Stays empty on success; both store calls report a refused bundle through it, so transfer
        // and storage failures take the same way out below.
        std::string error;
        if (!fetch->request->Succeeded()) {
            error = fetch->request->Error();
        } else if (const auto& part = fetch->request->SavedFile(); !part.empty()) {
            cache_.StoreFile(fetch->bundle, part, error);
        } else {
            const std::string body = fetch->request->TakeBody();
            cache_.Store(fetch->bundle, body, error);
        }
        // Set on failure too, because waiting downloads and loads look at this flag first and at
        // the error second.
        fetch->done = true;
        if (!error.empty()) {
            fetch->error = "Download of bundle " + fetch->bundle.name + " failed: " + error;
            Log::Error(fetch->error);
        }
    }
    // Downloads and loads share ownership of their fetches, so they can still read the outcome
    // after the map lets go of it.
    std::erase_if(fetches_, [](const auto& item) { return item.second->done; });
}

// ---- Downloads ----

DownloadHandle ContentCatalogState::StartDownload(const std::string& key) {
    auto operation = std::make_shared<DownloadOperation>(key);
    Attach(*operation);
    downloads_.push_back(operation);
    std::weak_ptr<DownloadOperation> weak = operation;
    // Capturing this directly works because the lambda either runs at once or waits in deferred_,
    // which belongs to this same state.
    WhenCatalogsReady(operation, [this, weak] {
        auto operation = weak.lock();
        if (!operation || operation->IsDone()) {
            return;
        }
        Resolved resolved = Resolve(operation->Key());
        if (!resolved.entry) {
            operation->Fail(resolved.error);
            return;
        }
        // Sizes come from the catalog: a sum that does not fit refuses the download before
        // anything is fetched.
        std::int64_t total = 0;
        for (const CatalogBundle* bundle : resolved.catalog->document.BundlesFor(*resolved.entry)) {
            if (!CheckedAdd(total, bundle->size)) {
                operation->Fail("the bundle sizes of \"" + operation->Key() + "\" do not fit in 64 bits");
                return;
            }
        }
        operation->fetches_ = FetchesFor(resolved);
        for (const auto& fetch : operation->fetches_) {
            // Counts only the bundles being fetched, not cached ones, so progress runs over what
            // is really transferred.
            operation->totalBytes_ += fetch->bundle.size;
        }
        // PollDownloads skips the operation until this is set. Without it a download still waiting
        // for catalogs would have no fetches, look complete and succeed.
        operation->resolved_ = true;
    });
    return operation;
}

void ContentCatalogState::PollDownloads() {
    auto downloads = downloads_;
    for (const auto& operation : downloads) {
        if (operation->IsDone() || !operation->resolved_) {
            continue;
        }
        std::int64_t received = 0;
        // Remains true when there are no fetches, so a download whose bundles are all present
        // succeeds at its first poll.
        bool allDone = true;
        std::string error;
        for (const auto& fetch : operation->fetches_) {
            const std::int64_t size = fetch->bundle.size;
            if (fetch->done) {
                received += size;
                if (error.empty()) {
                    error = fetch->error;
                }
            } else {
                allDone = false;
                // Capped at the listed size so that progress cannot pass 1. With one finished
                // bundle of 300 bytes and one of 100 with 50 received, the result is 350 / 400 =
                // 0.875. A bundle listed with size 0 adds nothing.
                received +=
                    std::min<std::int64_t>(size, static_cast<std::int64_t>(fetch->request->BytesReceived()));
            }
        }
        // One failed bundle ends the download at once. The other transfers stay in fetches_ and
        // can still reach the cache.
        if (!error.empty()) {
            operation->Fail(error);
        } else if (allDone) {
            operation->Succeed();
        } else if (operation->totalBytes_ > 0) {
            // Reached only with a positive total, which rules out a division by zero when all
            // running bundles are unsized; progress then stays where it was.
            operation->SetProgress(static_cast<float>(static_cast<double>(received) /
                                                      static_cast<double>(operation->totalBytes_)));
        }
    }
    EraseDone(downloads_);
}

// ---- Asset loads ----

std::string ContentCatalogState::AssetId(const std::string& key, AssetType type) const {
    return std::string(AssetTypeName(type)) + ":" + key;
}

AssetHandle ContentCatalogState::StartLoad(const std::string& key, AssetType type) {
    // The key is not checked here. Unknown keys and wrong types fail later in PollLoads, which
    // gives the caller time to register a callback on the returned handle.
    auto operation = std::make_shared<AssetLoadOperation>(key, type);
    Attach(*operation);
    auto load = std::make_shared<PendingLoad>();
    load->operation = operation;
    loads_.push_back(std::move(load));
    return operation;
}

void ContentCatalogState::PollLoads() {
    auto loads = loads_;
    for (const auto& load : loads) {
        AssetLoadOperation& operation = *load->operation;
        if (operation.IsDone()) {
            continue;
        }
        if (!load->started) {
            // The load is looked at again in the next Update, so a key that the incoming catalog
            // adds can still be found.
            if (CatalogLoadInFlight()) {
                continue;
            }
            load->started = true;
            // Resolved once per load. The result keeps its catalog alive, so the entry pointer
            // stays usable while bundles download, even if the catalog is replaced or cleared
            // meanwhile.
            load->resolved = Resolve(operation.Key());
            const CatalogEntry* entry = load->resolved.entry;
            // Must come before the type check, since the entry is null for an unlisted key.
            if (!load->resolved.error.empty()) {
                Log::Error("Load of \"" + operation.Key() + "\" failed: " + load->resolved.error);
                operation.Fail(load->resolved.error);
                continue;
            }
            if (!CanLoadAs(entry->type, operation.Type())) {
                std::string message = "\"" + operation.Key() + "\" is a " +
                                      std::string(AssetTypeName(entry->type)) + ", not a " +
                                      std::string(AssetTypeName(operation.Type()));
                Log::Error("Load of \"" + operation.Key() + "\" failed: " + message);
                operation.Fail(std::move(message));
                continue;
            }
            load->fetches = FetchesFor(load->resolved);
        }
        bool waiting = false;
        std::string error;
        for (const auto& fetch : load->fetches) {
            // The loop does not stop at the first unfinished fetch, because a later one may have
            // failed already, and an error ends the load without waiting for the rest.
            waiting = waiting || !fetch->done;
            if (fetch->done && !fetch->error.empty() && error.empty()) {
                error = fetch->error;
            }
        }
        if (!error.empty()) {
            operation.Fail(error);
        } else if (!waiting) {
            ReadAsset(*load);
        }
    }
    std::erase_if(loads_, [](const auto& load) { return load->operation->IsDone(); });
}

std::optional<ContentCatalogState::FileStamp>
ContentCatalogState::RegularFileStamp(const std::filesystem::path& file, bool followLinks) {
    struct stat status {};
    // lstat looks at a link itself, which is not a regular file, so links give no stamp unless
    // followLinks is set. Size and modification time together later tell whether an indexed file
    // has changed.
    const int rc = followLinks ? ::stat(file.c_str(), &status) : ::lstat(file.c_str(), &status);
    if (rc != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::uintmax_t>(status.st_size), status.st_mtim.tv_sec,
                     status.st_mtim.tv_nsec};
}

namespace {

// A bundle file up to this size is read whole when it is first used: its digest, its index and
// the asset come from one read instead of three.
constexpr std::uintmax_t kWholeReadLimit = 1024 * 1024;

// The file's bytes to its end; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::filesystem::path& file,
                                                   std::uintmax_t expected) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // The extra byte lets the end of the file show without growing the buffer: for 1000 expected
    // bytes the buffer holds 1001, the first read may take 1000 and the next returns 0. It also
    // keeps the buffer from starting empty, where doubling would get nowhere.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(expected) + 1);
    std::size_t done = 0;
    bool ok = true;
    for (;;) {
        if (done == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the read before it delivered anything, so it is simply repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // Zero is the end of the file and keeps what was read; a negative result discards it.
            ok = got == 0;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (!ok) {
        return std::nullopt;
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

// Finds the bundle on disk and checks its digest on first use. On failure it returns nothing and
// sets error. The stamp is filled if the look-up produced one, and whole only if this call read a
// small file for its digest, so that ArchiveOf can use the same bytes.
std::optional<std::filesystem::path>
ContentCatalogState::BundleFile(const Catalog& catalog, const CatalogBundle& bundle, std::string& error,
                                std::optional<FileStamp>& stamp, std::vector<std::uint8_t>& whole) {
    std::optional<std::filesystem::path> file;
    if (catalog.installed) {
        auto local = ContentFetcher::LocalPath(catalog.address);
        // A safe name directly in the catalog's folder that is a regular file, not a link, lies
        // inside that folder: one look-up tells that and its size. Anything else takes the
        // general checks below.
        if (local && ContentPath::IsSafeName(bundle.file)) {
            auto joined = local->parent_path() / std::filesystem::path(bundle.file);
            if ((stamp = RegularFileStamp(joined, false))) {
                // A regular file of the wrong size leaves file empty and ends as "not on the
                // device"; local is reset in either case so that the general checks do not run.
                if (stamp->size == static_cast<std::uintmax_t>(bundle.size)) {
                    file = std::move(joined);
                }
                local.reset();
            }
        }
        if (local) {
            // This route leaves the stamp empty, so the digest is taken with OfFile and ArchiveOf
            // makes the stamp itself.
            file = ContentPath::SafeJoin(local->parent_path(), bundle.file);
            if (file && !ContentPath::RealPathInside(local->parent_path(), *file)) {
                error = "bundle " + bundle.name + " lies outside its catalog's folder";
                return std::nullopt;
            }
            std::error_code fsError;
            // If the size cannot be read, file_size returns the largest value of its type instead
            // of throwing, and the mismatch drops the file.
            if (file &&
                std::filesystem::file_size(*file, fsError) != static_cast<std::uintmax_t>(bundle.size)) {
                file.reset();
            }
        }
    } else if ((file = cache_.CachedPath(bundle))) {
        stamp = RegularFileStamp(*file, true);
    }
    if (!file) {
        error = "bundle " + bundle.name + " is not on the device";
        return std::nullopt;
    }
    // A path is hashed until it passes once; later loads from it skip the digest and get an empty
    // whole.
    if (!verified_.contains(file->native())) {
        std::optional<std::string> digest;
        if (stamp && stamp->size <= kWholeReadLimit) {
            if (auto bytes = ReadWhole(*file, stamp->size)) {
                whole = std::move(*bytes);
                digest = Sha256::OfBytes(whole);
            }
        } else {
            digest = Sha256::OfFile(*file);
        }
        // If ReadWhole fails, digest stays empty, and an empty optional never equals a string, so
        // an unreadable file is refused here as well.
        if (digest != bundle.sha256) {
            whole.clear();
            error = "bundle " + bundle.name + " does not match its SHA-256";
            // Removing the cached copy makes the next load or download fetch it again. An
            // installed file is left in place.
            if (!catalog.installed) {
                cache_.Remove(bundle);
            }
            return std::nullopt;
        }
        verified_.insert(file->native());
    }
    return file;
}

// Returns the archive's index, reusing the one from an earlier call while the file's stamp is
// unchanged. kept receives the file's bytes if they are in memory and is null otherwise.
std::shared_ptr<const BundleArchive>
ContentCatalogState::ArchiveOf(const std::filesystem::path& file, std::optional<FileStamp> stamp,
                               std::vector<std::uint8_t> whole,
                               std::shared_ptr<const std::vector<std::uint8_t>>& kept, std::string& error) {
    kept.reset();
    if (!stamp) {
        stamp = RegularFileStamp(file, true);
    }
    if (auto found = indexes_.find(file.native()); found != indexes_.end()) {
        if (stamp && found->second.stamp == *stamp) {
            kept = found->second.bytes;
            return found->second.archive;
        }
        // Subtracted before the erase so that keptBytes_ stays the sum of the buffers held in
        // indexes_.
        keptBytes_ -= found->second.bytes ? found->second.bytes->size() : 0;
        indexes_.erase(found);
    }
    auto archive =
        whole.empty() ? BundleArchive::Open(file, error) : BundleArchive::OpenBytes(file, whole, error);
    if (!archive) {
        return nullptr;
    }
    auto shared = std::make_shared<const BundleArchive>(std::move(*archive));
    // The bytes are moved only after OpenBytes has read its index from them.
    if (!whole.empty()) {
        kept = std::make_shared<const std::vector<std::uint8_t>>(std::move(whole));
    }
    // Without a stamp a later change of the file could not be noticed, so the index is used once
    // and not remembered.
    if (stamp) {
        ReadIndex index{*stamp, shared, nullptr};
        // Over the limit the index is still remembered, but its bytes are not: this caller gets
        // them through kept, and later callers get null.
        if (kept && keptBytes_ + kept->size() <= kKeptBytesLimit) {
            index.bytes = kept;
            keptBytes_ += kept->size();
        }
        indexes_[file.native()] = std::move(index);
    }
    return shared;
}

void ContentCatalogState::ReadAsset(PendingLoad& load) {
    AssetLoadOperation& operation = *load.operation;
    const std::string id = AssetId(operation.Key(), operation.Type());
    // Another load of the same key and type came first: its asset is shared and gains a reference,
    // and no file is opened.
    if (auto loaded = loaded_.find(id); loaded != loaded_.end()) {
        ++loaded->second->references;
        operation.asset_ = loaded->second;
        operation.Succeed();
        return;
    }
    const Catalog& catalog = *load.resolved.catalog;
    const CatalogEntry& entry = *load.resolved.entry;
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (const CatalogBundle* bundle = catalog.document.FindBundle(entry.bundle)) {
        std::optional<FileStamp> stamp;
        std::vector<std::uint8_t> whole;
        if (auto file = BundleFile(catalog, *bundle, error, stamp, whole)) {
            // Declared outside the call so that the buffer outlives the span passed to Read.
            std::shared_ptr<const std::vector<std::uint8_t>> kept;
            if (auto archive = ArchiveOf(*file, stamp, std::move(whole), kept, error)) {
                bytes = archive->Read(entry.path, error,
                                      kept ? std::span<const std::uint8_t>(*kept)
                                           : std::span<const std::uint8_t>());
            }
        }
    }
    std::optional<DecodedAsset> decoded;
    if (bytes) {
        decoded = decoders_.Decode(*bytes, {entry, load.resolved.subSprite, operation.Type()}, error);
    }
    // An empty result from Decode is not a failure: the asset then carries only its bytes. A
    // result without an object is one.
    if (!bytes || (decoded && !decoded->object)) {
        std::string message = "Load of \"" + operation.Key() + "\" failed: " + error;
        Log::Error(message);
        operation.Fail(std::move(message));
        return;
    }
    auto asset = std::make_shared<LoadedAsset>();
    asset->id = id;
    // Moved after decoding, which still needed the bytes.
    asset->bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    if (decoded) {
        asset->decoded = std::move(*decoded);
    }
    asset->references = 1;
    // Registered before Succeed, so a completion callback can already query the asset or release
    // it.
    loaded_[id] = asset;
    operation.asset_ = std::move(asset);
    operation.Succeed();
}

void ContentCatalogState::Release(const AssetHandle& handle) {
    if (!handle || handle->released_) {
        return;
    }
    handle->released_ = true;
    // Takes the handle's share away, so a released handle no longer reaches the asset. It is null
    // for a failed load, which has no count to lower.
    std::shared_ptr<LoadedAsset> asset = std::move(handle->asset_);
    if (!asset) {
        return;
    }
    if (--asset->references <= 0) {
        auto found = loaded_.find(asset->id);
        // Comparing pointers makes sure that only this asset's own registration is removed, not
        // another one under the same id.
        if (found != loaded_.end() && found->second == asset) {
            loaded_.erase(found);
        }
    }
}

// ---- Text groups ----

std::shared_ptr<ContentOperation> ContentCatalogState::StartTextGroup(const std::string& address,
                                                                      ContentCatalog::TextCallback callback) {
    auto group = std::make_shared<ContentOperation>();
    Attach(*group);
    std::weak_ptr<ContentOperation> weakGroup = group;
    WhenCatalogsReady(group, [this, weakGroup, address, callback = std::move(callback)] {
        auto group = weakGroup.lock();
        if (!group || group->IsDone()) {
            return;
        }
        // Only a trailing '/' turns on prefix matching: "dialog/" matches "dialog/intro", while
        // "dialog" matches that key only if the entry carries it as a label.
        const bool folder = !address.empty() && address.back() == '/';
        std::vector<std::string> keys;
        std::unordered_set<std::string> seen;
        for (const auto& catalog : catalogs_) {
            for (const auto& entry : catalog->document.Entries()) {
                const bool matches =
                    entry.key == address || (folder && entry.key.starts_with(address)) ||
                    std::find(entry.labels.begin(), entry.labels.end(), address) != entry.labels.end();
                // The insert stands last so that only keys really collected are marked as seen; a
                // key listed by two catalogs is loaded once.
                if (matches && CanLoadAs(entry.type, AssetType::Text) && seen.insert(entry.key).second) {
                    keys.push_back(entry.key);
                }
            }
        }
        // The group is ended by the last load to finish, so with no loads it would never end and
        // has to fail here.
        if (keys.empty()) {
            std::string message = "No text asset under \"" + address + "\"";
            Log::Error(message);
            group->Fail(std::move(message));
            return;
        }
        struct Progress {
            size_t remaining;
            std::string error;
        };
        // The count starts at the full number of keys, so the group cannot end before the last
        // load has reported.
        auto progress = std::make_shared<Progress>(Progress{keys.size(), {}});
        std::weak_ptr<ContentCatalogState> self = self_;
        for (const auto& key : keys) {
            // The local handle goes away after this pass; loads_ holds the operation until it is
            // done, which is why the callback can still lock it.
            AssetHandle handle = StartLoad(key, AssetType::Text);
            std::weak_ptr<AssetLoadOperation> weakHandle = handle;
            handle->OnCompleted([self, weakHandle, weakGroup, progress, callback, key] {
                auto handle = weakHandle.lock();
                if (handle && handle->Succeeded()) {
                    if (callback) {
                        // The text has to be read before the Release below, which takes the asset
                        // out of the handle.
                        callback(key, handle->Text());
                    }
                } else if (handle && progress->error.empty()) {
                    // Only the first error is kept, and the remaining texts are still delivered.
                    progress->error = handle->Error();
                }
                if (auto state = self.lock(); state && handle) {
                    state->Release(handle);
                }
                auto group = weakGroup.lock();
                // The decrement comes first in the condition so that the count falls even when the
                // group itself is gone.
                if (--progress->remaining == 0 && group) {
                    if (progress->error.empty()) {
                        group->Succeed();
                    } else {
                        group->Fail(progress->error);
                    }
                }
            });
        }
    });
    return group;
}

} // namespace engine

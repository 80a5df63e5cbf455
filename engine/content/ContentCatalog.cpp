/*
 * Passes the public calls on to one shared ContentCatalogState, which holds the catalogs,
 * transfers, cache and loaded assets, and adds the few decisions that belong to the outside.
 * Configure and Reset swap in a new state instead of clearing the old one, so whatever hung on the
 * old one goes with it. Work that outlives a call captures the state weakly, so a waiting answer
 * cannot keep a replaced state alive. Operations returned here move forward only while Update is
 * called, apart from answers that can be given on the spot.
 */
#include "engine/content/ContentCatalog.h"

#include "engine/content/ContentCatalogState.h"
#include "engine/core/Log.h"

#include <unordered_set>

namespace engine {

namespace {

// SetSelf needs a finished shared_ptr, so it cannot happen in the constructor; text groups later
// take their weak reference to the state from it.
std::shared_ptr<ContentCatalogState> MakeState(ContentCatalogSettings settings) {
    auto state = std::make_shared<ContentCatalogState>(std::move(settings));
    state->SetSelf(state);
    return state;
}

} // namespace

ContentCatalog::ContentCatalog(ContentCatalogSettings settings) : state_(MakeState(std::move(settings))) {}

ContentCatalog::~ContentCatalog() = default;

ContentCatalog& ContentCatalog::Instance() {
    static ContentCatalog instance;
    return instance;
}

void ContentCatalog::Configure(ContentCatalogSettings settings) {
    // Initialize alone closes this door. A catalog loaded earlier through LoadCatalog does not,
    // and it is dropped together with the old state.
    if (state_->initialize_) {
        Log::Warning("Content catalog already initialised; new settings ignored");
        return;
    }
    state_ = MakeState(std::move(settings));
}

void ContentCatalog::Reset(ContentCatalogSettings settings) {
    // When a completion callback calls this, the running Update still works on its own reference
    // to the old state and finishes there; the next Update drives the new one.
    state_ = MakeState(std::move(settings));
}

const ContentCatalogSettings& ContentCatalog::Settings() const {
    return state_->settings_;
}

void ContentCatalog::Update() {
    // Completion callbacks may reconfigure or drop things; keep the state alive.
    auto state = state_;
    state->Update();
}

CatalogLoadHandle ContentCatalog::Initialize() {
    if (!state_->initialize_) {
        // Without an installed catalog the operation has succeeded before it is returned, so
        // IsInitialized is true straight away and nothing is fetched.
        if (state_->settings_.installedCatalog.empty()) {
            auto none = std::make_shared<CatalogLoadOperation>(std::string(), true);
            state_->Attach(*none);
            none->Succeed();
            state_->initialize_ = none;
        } else {
            state_->initialize_ = state_->StartCatalogLoad(state_->settings_.installedCatalog.string(), true);
        }
    }
    return state_->initialize_;
}

bool ContentCatalog::IsInitialized() const {
    // Done does not mean loaded: a failed initialisation counts as well.
    return state_->initialize_ && state_->initialize_->IsDone();
}

CatalogLoadHandle ContentCatalog::LoadCatalog(const std::string& address) {
    return state_->StartCatalogLoad(address, false);
}

bool ContentCatalog::IsCatalogLoadInFlight() const {
    return state_->CatalogLoadInFlight();
}

std::vector<std::string> ContentCatalog::CatalogAddresses() const {
    std::vector<std::string> addresses;
    for (const auto& catalog : state_->catalogs_) {
        addresses.push_back(catalog->address);
    }
    return addresses;
}

std::vector<std::string> ContentCatalog::Keys() const {
    std::vector<std::string> keys;
    // The views point at key strings inside the documents, which do not change during this walk,
    // so the duplicate check copies no key.
    std::unordered_set<std::string_view> seen;
    for (const auto& catalog : state_->catalogs_) {
        for (const auto& entry : catalog->document.Entries()) {
            if (seen.insert(entry.key).second) {
                keys.push_back(entry.key);
            }
        }
    }
    return keys;
}

bool ContentCatalog::HasKey(const std::string& key) const {
    // Resolve can return an entry together with an error, as for "Sheet[9]" when the sheet has no
    // such sprite, so the error decides here and not the entry.
    return state_->Resolve(key).error.empty();
}

bool ContentCatalog::HasKey(const std::string& key, AssetType type) const {
    auto resolved = state_->Resolve(key);
    // The entry is null when no catalog lists the key, so the error must be tested first.
    return resolved.error.empty() && CanLoadAs(resolved.entry->type, type);
}

const CatalogEntry* ContentCatalog::FindEntry(const std::string& key) const {
    auto resolved = state_->Resolve(key);
    // The entry belongs to its catalog's document: use the pointer only while that catalog stays
    // loaded, not across ClearCatalogs or a reload of the same address.
    return resolved.error.empty() ? resolved.entry : nullptr;
}

std::vector<ContentLocation> ContentCatalog::Locations(const std::string& key) const {
    return state_->Locations(key);
}

std::shared_ptr<ContentQuery<std::vector<ContentLocation>>>
ContentCatalog::LoadLocations(const std::string& key) {
    auto query = std::make_shared<ContentQuery<std::vector<ContentLocation>>>();
    state_->Attach(*query);
    std::weak_ptr<ContentCatalogState> weakState = state_;
    // With no catalog load in flight this runs before WhenCatalogsReady returns, so the caller may
    // receive a finished query.
    state_->WhenCatalogsReady(query, [weakState, query, key] {
        if (auto state = weakState.lock()) {
            query->result_ = state->Locations(key);
            query->Succeed();
        }
    });
    return query;
}

std::optional<std::int64_t> ContentCatalog::DownloadSize(const std::string& key) const {
    return state_->DownloadSize(key);
}

std::shared_ptr<ContentQuery<std::int64_t>> ContentCatalog::GetDownloadSize(const std::string& key) {
    auto query = std::make_shared<ContentQuery<std::int64_t>>();
    state_->Attach(*query);
    std::weak_ptr<ContentCatalogState> weakState = state_;
    state_->WhenCatalogsReady(query, [weakState, query, key] {
        auto state = weakState.lock();
        if (!state) {
            return;
        }
        if (auto size = state->DownloadSize(key)) {
            query->result_ = *size;
            query->Succeed();
        } else {
            query->Fail("no loaded catalog lists the key \"" + key + "\"");
        }
    });
    return query;
}

DownloadHandle ContentCatalog::DownloadDependencies(const std::string& key) {
    return state_->StartDownload(key);
}

bool ContentCatalog::ClearDependencyCache(const std::string& key) {
    auto resolved = state_->Resolve(key);
    // Only the entry matters here, so "Sheet[9]" clears the sheet's bundles even if that sprite
    // does not exist. Bundles shared with other keys go too.
    if (!resolved.entry) {
        return false;
    }
    if (!resolved.catalog->installed) {
        for (const CatalogBundle* bundle : resolved.catalog->document.BundlesFor(*resolved.entry)) {
            state_->cache_.Remove(*bundle);
        }
    }
    return true;
}

void ContentCatalog::ClearBundleCache() {
    state_->cache_.Clear();
}

void ContentCatalog::ClearCatalogs() {
    // Loads that have already resolved their key hold their own reference to the catalog and still
    // finish; assets in loaded_ are untouched.
    std::erase_if(state_->catalogs_, [](const auto& catalog) { return !catalog->installed; });
}

void ContentCatalog::ClearCatalogCacheFolder() {
    state_->cache_.ClearCatalogs();
}

std::filesystem::path ContentCatalog::CacheFolder() const {
    return state_->cache_.Root();
}

AssetHandle ContentCatalog::Load(const std::string& key, AssetType type) {
    return state_->StartLoad(key, type);
}

AssetHandle ContentCatalog::Load(const std::string& key, AssetType type,
                                 std::function<void(const AssetHandle&)> done) {
    AssetHandle handle = state_->StartLoad(key, type);
    if (done) {
        // The callback is stored in the operation itself, so a strong handle in it would be a
        // cycle that keeps the operation alive.
        std::weak_ptr<AssetLoadOperation> weak = handle;
        handle->OnCompleted([weak, done = std::move(done)] {
            if (auto handle = weak.lock()) {
                done(handle);
            }
        });
    }
    return handle;
}

std::shared_ptr<ContentOperation> ContentCatalog::LoadAllText(const std::string& address,
                                                              TextCallback callback) {
    return state_->StartTextGroup(address, std::move(callback));
}

void ContentCatalog::Release(const AssetHandle& handle) {
    state_->Release(handle);
}

bool ContentCatalog::IsLoaded(const std::string& key, AssetType type) const {
    // The type is part of the id: one key loaded as two types gives two assets with separate
    // reference counts.
    return state_->loaded_.contains(state_->AssetId(key, type));
}

int ContentCatalog::ReferenceCount(const std::string& key, AssetType type) const {
    auto found = state_->loaded_.find(state_->AssetId(key, type));
    return found == state_->loaded_.end() ? 0 : found->second->references;
}

AssetDecoders& ContentCatalog::Decoders() {
    return state_->decoders_;
}

int ContentCatalog::AddRequestHook(RequestHook hook) {
    return state_->fetcher_->AddRequestHook(std::move(hook));
}

void ContentCatalog::RemoveRequestHook(int id) {
    state_->fetcher_->RemoveRequestHook(id);
}

} // namespace engine

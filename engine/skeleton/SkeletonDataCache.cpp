/*
 * Turns a catalog key into shared, read-only skeleton data, loading and parsing the text on the
 * first request and answering from one static map after that. Text from the catalog and text
 * handed in go through the same reading step, which also waits for the sheet's picture. Failures
 * become empty data instead of null, so callers can use the result without a check.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

std::shared_ptr<const SkeletonData> Empty() {
    return std::make_shared<SkeletonData>();
}

std::shared_ptr<const SkeletonData> Read(const std::string& key, const std::string& text) {
    std::string error;
    auto document = json::Parse(text, &error);
    std::shared_ptr<SkeletonData> data = document ? SkeletonData::Parse(*document, error) : nullptr;
    if (!data) {
        Log::Error("Skeleton '" + key + "' could not be read: " + error);
        return Empty();
    }
    if (!data->sheet.empty()) {
        auto& catalog = ContentCatalog::Instance();
        AssetHandle sheet = catalog.LoadTexture(data->sheet);
        sheet->WaitForCompletion();
        // The texture has to be taken before the handle is released; a missing picture is logged,
        // but the parsed bones and animations are still returned.
        data->texture = sheet->Get<Texture>();
        if (!data->texture) {
            Log::Error("Skeleton '" + key + "': its sheet '" + data->sheet +
                       "' could not be loaded: " + sheet->Error());
        }
        // The skeleton keeps the picture; the cache lives for the whole run.
        catalog.Release(sheet);
    }
    return data;
}

} // namespace

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(const std::string& key) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    auto& catalog = ContentCatalog::Instance();
    AssetHandle handle = catalog.LoadText(key);
    handle->WaitForCompletion();
    std::shared_ptr<const SkeletonData> data;
    if (!handle->Succeeded()) {
        Log::Error("Skeleton '" + key + "' could not be loaded: " + handle->Error());
        // Empty data is cached like a good result, so a failed key is not loaded again until Clear
        // drops it or FromText replaces it.
        data = Empty();
    } else {
        data = Read(key, handle->Text());
    }
    catalog.Release(handle);
    cache[key] = data;
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::FromText(const std::string& key,
                                                                const std::string& text) {
    auto data = Read(key, text);
    // Replaces any entry under this key; skeletons that hold the old data keep it alive through
    // their own pointer.
    Cache()[key] = data;
    return data;
}

void SkeletonDataCache::Clear() {
    Cache().clear();
}

} // namespace engine

#pragma once

#include "engine/content/CatalogDocument.h"
#include "engine/content/ContentOperation.h"
#include "engine/content/ContentRequest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The download of the bundles a key depends on into the cache. Progress runs
// from 0 to 1 over the bytes still to fetch when it started; it ends once
// every bundle is verified in the cache, or failed at the first bundle that
// could not be fetched or verified, or when aborted.
class DownloadOperation : public ContentOperation {
public:
    explicit DownloadOperation(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const { return key_; }
    std::int64_t TotalBytes() const { return totalBytes_; }
    // Stops its transfers (transfers shared with other downloads of the same
    // bundles stop for them too) and ends failed.
    void Abort();

private:
    friend class ContentCatalog;
    friend class ContentCatalogState;

    std::string key_;
    std::int64_t totalBytes_ = 0;
    bool resolved_ = false;
    std::vector<std::shared_ptr<struct BundleFetch>> fetches_;
};

using DownloadHandle = std::shared_ptr<DownloadOperation>;

// A bundle transfer into the cache, shared by every load and download that
// needs the bundle while it runs.
struct BundleFetch {
    CatalogBundle bundle;
    std::shared_ptr<ContentRequest> request;
    bool done = false;
    std::string error;
};

} // namespace engine

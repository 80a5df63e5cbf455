#pragma once

#include "engine/content/CatalogDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder of downloaded bundles. Only verified bundles live there: a
// download is written to a temporary file, checked against the size and
// SHA-256 its catalog lists, and renamed into place; anything else is
// deleted. Cached files are named by their SHA-256 ("<sha256>.bundle"), so no
// name from a catalog ever becomes part of a path here.
//
//   <root>/bundles/   verified bundles
//   <root>/tmp/       downloads being verified
//   <root>/catalogs/  last fetched copy of each remote catalog
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path CatalogsFolder() const { return root_ / "catalogs"; }

    bool IsCached(const CatalogBundle& bundle) const;
    // The cached file of a bundle, when present, a regular file (no link) and
    // of the listed size.
    std::optional<std::filesystem::path> CachedPath(const CatalogBundle& bundle) const;

    // Verifies `bytes` against `bundle` and stores them. False with `error`
    // on a size or digest mismatch or a write failure; nothing is kept then.
    bool Store(const CatalogBundle& bundle, std::string_view bytes, std::string& error);
    // A new file in the cache's scratch folder for a download to stream into; empty when the
    // folder cannot be made.
    std::filesystem::path NewPartFile();
    // The same checks as Store for a bundle downloaded into `part`, which then moves into place
    // (or is removed when a check fails).
    bool StoreFile(const CatalogBundle& bundle, const std::filesystem::path& part, std::string& error);

    // Removes one bundle; true when a file was removed.
    bool Remove(const CatalogBundle& bundle);
    // Removes every cached bundle and unfinished download.
    void Clear();

    // A remote catalog's stored copy, by address.
    void StoreCatalog(const std::string& address, std::string_view text);
    std::optional<std::string> LoadCatalog(const std::string& address) const;
    void ClearCatalogs();

private:
    std::filesystem::path FileOf(const CatalogBundle& bundle) const;
    std::filesystem::path CatalogFileOf(const std::string& address) const;
    bool WriteVerified(const std::filesystem::path& target, std::string_view bytes, std::string& error);

    std::filesystem::path root_;
};

} // namespace engine

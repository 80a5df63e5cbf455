/*
 * Keeps downloaded bundles on disk under names made from their SHA-256, and copies of catalogs
 * under the SHA-256 of their address. New content is written under a random name in the tmp folder
 * and gets its final name by a rename, so a half-written file does not appear under a final name.
 * Store takes a bundle held in memory, while NewPartFile followed by StoreFile takes one streamed
 * to disk; both check the form of the digest, then the size, then the hash. Lookups go by file
 * type and size and do not hash again.
 */
#include "engine/content/BundleCache.h"

#include "engine/content/Sha256.h"

#include <fstream>
#include <random>
#include <span>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The generator is seeded once per process and then shared by the calls, so successive names
// differ without looking at the folder.
std::string TempName() {
    static std::mt19937_64 generator{std::random_device{}()};
    std::ostringstream name;
    name << std::hex << generator() << ".part";
    return name.str();
}

} // namespace

BundleCache::BundleCache(std::filesystem::path root) : root_(std::move(root)) {
    // Partial downloads of an earlier run (killed mid-transfer) are never resumed.
    std::error_code error;
    // With an empty root, root_ / "tmp" would be the relative path "tmp", and the removal would
    // hit a folder of that name in the working directory.
    if (!root_.empty()) {
        std::filesystem::remove_all(root_ / "tmp", error);
    }
}

// The digest becomes a file name, so the public methods test IsHexDigest before they call this; a
// CatalogBundle need not have come from Parse.
std::filesystem::path BundleCache::FileOf(const CatalogBundle& bundle) const {
    // The digest was checked to be 64 hex digits when the catalog was parsed.
    return root_ / "bundles" / (bundle.sha256 + ".bundle");
}

// Hashing the address keeps characters such as '/' and ':' out of the file name and gives names of
// one length. The same address leads to the same file again.
std::filesystem::path BundleCache::CatalogFileOf(const std::string& address) const {
    return CatalogsFolder() / (Sha256::OfBytes(AsBytes(address)) + ".json");
}

std::optional<std::filesystem::path> BundleCache::CachedPath(const CatalogBundle& bundle) const {
    if (!Sha256::IsHexDigest(bundle.sha256)) {
        return std::nullopt;
    }
    std::filesystem::path file = FileOf(bundle);
    std::error_code error;
    // symlink_status does not follow links, so a link under this name fails the regular-file test;
    // status would describe the link's target instead.
    auto status = std::filesystem::symlink_status(file, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        return std::nullopt;
    }
    // The hash was compared when the file was stored. Here the size alone tells a match, which
    // keeps the lookup cheap for large bundles.
    auto size = std::filesystem::file_size(file, error);
    if (error || size != static_cast<std::uintmax_t>(bundle.size)) {
        return std::nullopt;
    }
    return file;
}

bool BundleCache::IsCached(const CatalogBundle& bundle) const {
    return CachedPath(bundle).has_value();
}

// Does no checking of its own: Store has compared size and digest before the call, and
// StoreCatalog has no digest to compare with. Folder creation errors are not tested here because
// they surface as a failed open or rename.
bool BundleCache::WriteVerified(const std::filesystem::path& target, std::string_view bytes,
                                std::string& error) {
    std::error_code fsError;
    std::filesystem::create_directories(target.parent_path(), fsError);
    std::filesystem::create_directories(root_ / "tmp", fsError);
    const std::filesystem::path temp = root_ / "tmp" / TempName();
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered bytes out, so a full disk shows in the stream state before the
        // file can be moved. The enclosing block then closes the stream ahead of the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::filesystem::remove(temp, fsError);
            return false;
        }
    }
    // Both paths lie under root_, and rename replaces a file already at the target.
    std::filesystem::rename(temp, target, fsError);
    if (fsError) {
        error = "cannot move " + temp.string() + " into place: " + fsError.message();
        std::filesystem::remove(temp, fsError);
        return false;
    }
    return true;
}

bool BundleCache::Store(const CatalogBundle& bundle, std::string_view bytes, std::string& error) {
    if (!Sha256::IsHexDigest(bundle.sha256)) {
        error = "bundle " + bundle.name + " has no valid digest";
        return false;
    }
    if (bytes.size() != static_cast<size_t>(bundle.size)) {
        error = "bundle " + bundle.name + " has " + std::to_string(bytes.size()) + " bytes, expected " +
                std::to_string(bundle.size);
        return false;
    }
    // This compares text exactly, so the listed digest must use the same letter case as OfBytes.
    if (Sha256::OfBytes(AsBytes(bytes)) != bundle.sha256) {
        error = "bundle " + bundle.name + " does not match its SHA-256";
        return false;
    }
    return WriteVerified(FileOf(bundle), bytes, error);
}

// Only the path is made here; the file appears when the caller opens it.
std::filesystem::path BundleCache::NewPartFile() {
    std::error_code error;
    std::filesystem::create_directories(root_ / "tmp", error);
    if (error) {
        return {};
    }
    return root_ / "tmp" / TempName();
}

bool BundleCache::StoreFile(const CatalogBundle& bundle, const std::filesystem::path& part,
                            std::string& error) {
    std::error_code fsError;
    // StoreFile takes charge of `part`: it is moved on success and deleted by this helper on each
    // refusal.
    auto refuse = [&](std::string why) {
        error = std::move(why);
        std::filesystem::remove(part, fsError);
        return false;
    };
    if (!Sha256::IsHexDigest(bundle.sha256)) {
        return refuse("bundle " + bundle.name + " has no valid digest");
    }
    const auto size = std::filesystem::file_size(part, fsError);
    if (fsError) {
        return refuse("bundle " + bundle.name + ": cannot read the download " + part.string());
    }
    if (size != static_cast<std::uintmax_t>(bundle.size)) {
        return refuse("bundle " + bundle.name + " has " + std::to_string(size) + " bytes, expected " +
                      std::to_string(bundle.size));
    }
    if (Sha256::OfFile(part) != bundle.sha256) {
        return refuse("bundle " + bundle.name + " does not match its SHA-256");
    }
    const std::filesystem::path target = FileOf(bundle);
    std::filesystem::create_directories(target.parent_path(), fsError);
    std::filesystem::rename(part, target, fsError);
    if (fsError) {
        // The message is built before refuse runs, so the removal in there cannot overwrite the
        // rename error it reports.
        return refuse("cannot move " + part.string() + " into place: " + fsError.message());
    }
    return true;
}

bool BundleCache::Remove(const CatalogBundle& bundle) {
    if (!Sha256::IsHexDigest(bundle.sha256)) {
        return false;
    }
    std::error_code error;
    return std::filesystem::remove(FileOf(bundle), error);
}

// Catalog copies stay; ClearCatalogs removes those.
void BundleCache::Clear() {
    std::error_code error;
    std::filesystem::remove_all(root_ / "bundles", error);
    std::filesystem::remove_all(root_ / "tmp", error);
}

void BundleCache::StoreCatalog(const std::string& address, std::string_view text) {
    // A catalog loaded again unchanged is already cached: reading and comparing costs far less
    // than writing and syncing the same bytes.
    if (auto cached = LoadCatalog(address); cached && *cached == text) {
        return;
    }
    std::string error;
    // The error is dropped, so after a failed write LoadCatalog goes on giving the earlier copy,
    // or nothing.
    WriteVerified(CatalogFileOf(address), text, error);
}

std::optional<std::string> BundleCache::LoadCatalog(const std::string& address) const {
    std::ifstream in(CatalogFileOf(address), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields an empty string, while a file that cannot be opened yields nothing.
    text << in.rdbuf();
    return text.str();
}

void BundleCache::ClearCatalogs() {
    std::error_code error;
    std::filesystem::remove_all(CatalogsFolder(), error);
}

} // namespace engine

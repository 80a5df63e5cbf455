/*
 * Turns a source folder into bundle archives and one catalog that describes them. Pack takes the
 * subfolders in sorted order, reads each optional manifest, builds a catalog entry per file from
 * its name and extension, and lets ApplyManifest override those defaults. The entries go to the
 * catalog while the file bytes gather for the archive, whose size and hash are taken once it is on
 * disk. The catalog is checked and written last, so an earlier failure leaves catalog.json as it
 * was, although some bundles may already have been replaced.
 */
#include "tools/ContentPacker.h"

#include "engine/content/BundleArchive.h"
#include "engine/content/CatalogDocument.h"
#include "engine/content/ContentPath.h"
#include "engine/content/Sha256.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace tools {

namespace {

using engine::AssetType;

// Empty optional means the file could not be opened; an empty file gives an empty vector instead.
// Pack relies on the difference: a missing bundle.json is normal, an unreadable asset is an error.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

AssetType TypeFromExtension(std::string extension) {
    // Lower-casing lets ".PNG" match ".png". The lambda takes unsigned char because std::tolower
    // is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") {
        return AssetType::Sprite;
    }
    if (extension == ".wav" || extension == ".ogg" || extension == ".mp3") {
        return AssetType::AudioClip;
    }
    if (extension == ".txt") {
        return AssetType::Text;
    }
    // Any other extension, or none, falls back to Data, so no file is turned away for its name.
    return AssetType::Data;
}

std::vector<std::filesystem::path> SortedChildren(const std::filesystem::path& folder, bool directories) {
    std::vector<std::filesystem::path> children;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        // Must come before the type tests below, since is_directory and is_regular_file follow
        // links and would accept a link's target.
        if (item.is_symlink()) {
            continue;
        }
        if (directories ? item.is_directory() : item.is_regular_file()) {
            children.push_back(item.path());
        }
    }
    // Directory iteration has no specified order; sorting is what keeps the output reproducible.
    std::sort(children.begin(), children.end());
    return children;
}

std::vector<std::filesystem::path> SortedFilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (item.is_regular_file() && !item.is_symlink()) {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Overrides only the fields the manifest names and leaves the defaults in place for the rest. Bad
// "type" and "streamed" values return false with a message; labels or sprites of the wrong shape
// throw a JSON exception, which Pack catches.
bool ApplyManifest(const nlohmann::json& spec, engine::CatalogEntry& entry, std::string& error) {
    if (auto key = spec.find("key"); key != spec.end() && key->is_string()) {
        entry.key = key->get<std::string>();
    }
    if (auto type = spec.find("type"); type != spec.end()) {
        // A value that is not a string and a name the engine does not know both end as an empty
        // optional, so one message covers both.
        auto parsed = type->is_string() ? engine::AssetTypeFromName(type->get<std::string>()) : std::nullopt;
        if (!parsed) {
            error = "unknown type for " + entry.path;
            return false;
        }
        entry.type = *parsed;
    }
    if (auto labels = spec.find("labels"); labels != spec.end()) {
        entry.labels = labels->get<std::vector<std::string>>();
    }
    if (auto streamed = spec.find("streamed"); streamed != spec.end()) {
        if (!streamed->is_boolean()) {
            error = "\"streamed\" of " + entry.path + " is neither true nor false";
            return false;
        }
        entry.streamed = streamed->get<bool>();
    }
    if (auto sprites = spec.find("sprites"); sprites != spec.end()) {
        for (const auto& rect : *sprites) {
            // at() throws when a field is absent, so every sprite needs its name and all four
            // numbers.
            entry.sprites.push_back({rect.at("name").get<std::string>(), rect.at("x").get<int>(),
                                     rect.at("y").get<int>(), rect.at("width").get<int>(),
                                     rect.at("height").get<int>()});
        }
    }
    return true;
}

} // namespace

bool ContentPacker::Pack(const std::filesystem::path& source, const std::filesystem::path& output,
                         std::string& error) {
    // The error_code overloads report failure without throwing, which matters here because the try
    // block has not started yet.
    std::error_code fsError;
    if (!std::filesystem::is_directory(source, fsError)) {
        error = "no source folder " + source.string();
        return false;
    }
    std::filesystem::create_directories(output, fsError);
    engine::CatalogDocument catalog;
    try {
        for (const auto& folder : SortedChildren(source, true)) {
            const std::string name = folder.filename().string();
            // Starting from an empty object lets the contains() checks below work the same for a
            // folder without a manifest.
            nlohmann::json manifest = nlohmann::json::object();
            if (auto text = ReadFile(folder / "bundle.json")) {
                manifest = nlohmann::json::parse(text->begin(), text->end());
            }
            std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
            for (const auto& file : SortedFilesBelow(folder)) {
                // Relative to the bundle folder and with forward slashes on every platform, as
                // this string is also the lookup key in "assets". For source/ui/icons/play.png it
                // is "icons/play.png", with the default key "play". Only a bundle.json directly in
                // the bundle folder is skipped; a nested one is packed like any other file.
                const std::string path = std::filesystem::relative(file, folder).generic_string();
                if (path == "bundle.json") {
                    continue;
                }
                auto bytes = ReadFile(file);
                if (!bytes) {
                    error = "cannot read " + file.string();
                    return false;
                }
                engine::CatalogEntry entry;
                entry.key = file.stem().string();
                entry.bundle = name;
                entry.path = path;
                entry.type = TypeFromExtension(file.extension().string());
                if (manifest.contains("assets") && manifest["assets"].contains(path) &&
                    !ApplyManifest(manifest["assets"][path], entry, error)) {
                    return false;
                }
                catalog.AddEntry(std::move(entry));
                files.emplace_back(path, std::move(*bytes));
            }
            engine::CatalogBundle bundle;
            bundle.name = name;
            bundle.file = name + ".bundle";
            if (manifest.contains("dependencies")) {
                bundle.dependencies = manifest["dependencies"].get<std::vector<std::string>>();
            }
            const std::filesystem::path bundlePath = output / bundle.file;
            if (!engine::BundleArchive::Write(bundlePath, files, error)) {
                return false;
            }
            // The archive has to be complete by now, because size and hash are read back from the
            // file itself.
            bundle.size = static_cast<std::int64_t>(std::filesystem::file_size(bundlePath));
            bundle.sha256 = engine::Sha256::OfFile(bundlePath).value_or("");
            catalog.AddBundle(std::move(bundle));
        }
    } catch (const std::exception& exception) {
        error = std::string("bad bundle manifest: ") + exception.what();
        return false;
    }
    // Runs after the loop so that the check sees the entries and bundles of all folders together.
    if (!catalog.Validate(error)) {
        return false;
    }
    std::ofstream out(output / "catalog.json", std::ios::binary | std::ios::trunc);
    out << catalog.ToJson();
    if (!out) {
        error = "cannot write the catalog";
        return false;
    }
    return true;
}

} // namespace tools

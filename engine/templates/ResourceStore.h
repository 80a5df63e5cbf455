#pragma once

#include "engine/json/Scalars.h"
#include "engine/render/Picture.h"
#include "engine/templates/Template.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class Texture;

// The app's built-in resources: templates, documents, pictures and fonts in
// the installed resources/ folder, looked up by name. Names are "/"-separated
// relative paths without extension ("GlobalAssets", "icons/close"); a name that
// is absolute, holds "..", a backslash or odd characters, or leads out of the
// folder through a link is refused with a logged error. Loaded items are
// cached until ClearCache. Main thread only (a prefetch reads and checks its
// templates on a worker thread of its own, which touches nothing of the store).
class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root = DefaultRoot());
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // The folder the build installs (MARIVEL_DEFAULT_RESOURCES_DIR).
    static std::filesystem::path DefaultRoot();
    // The process-wide store; its folder can be changed by the app or a test.
    static ResourceStore& Shared();

    const std::filesystem::path& root() const { return root_; }
    void SetRoot(std::filesystem::path root);
    void ClearCache();

    // The file for `name` + `extension` (".json"), or nothing when the name is
    // refused or no such file exists (nothing is logged for a plain miss).
    std::optional<std::filesystem::path> Locate(std::string_view name, std::string_view extension) const;
    bool HasTemplate(std::string_view name) const { return Locate(name, ".json").has_value(); }

    // name.json checked as a template; null (and the error logged) when it is
    // missing, malformed or names unknown types or fields.
    std::shared_ptr<const Template> LoadTemplate(std::string_view name);
    // Starts reading and checking the named templates, one after the other, on a worker
    // thread, so that a later LoadTemplate of one of them finds it ready or waits only for
    // the rest of its parse; its result and log lines are those of a plain LoadTemplate.
    // Templates the type registry is needed for: call after the component types are
    // registered. Names that are missing, refused, cached or already prefetched are skipped.
    void PrefetchTemplates(const std::vector<std::string>& names);
    // name.json as a document tree; null when missing or malformed.
    std::shared_ptr<const json::Json> LoadDocument(std::string_view name);
    // A text file by its full name with extension ("README.md"); nothing when missing.
    std::optional<std::string> LoadText(std::string_view fileName);
    // name.png decoded to RGBA; null when missing or not a valid PNG.
    std::shared_ptr<const Picture> LoadPicture(std::string_view name);
    // name.png as a texture of its own (changing its pixels changes no other caller's) that
    // decodes the file at the first use of its pixels; null (logged) when the file is missing or
    // fails PngCodec::Inspect.
    std::shared_ptr<Texture> LoadTexture(std::string_view name);
    // fonts/name.ttf, .otf or .ttc; nothing when there is no such font file.
    std::optional<std::filesystem::path> FontFile(std::string_view name) const;

    static bool IsValidName(std::string_view name);

private:
    std::optional<std::string> ReadFile(std::string_view name, std::string_view extension, bool logMissing);
    std::shared_ptr<const Template> Checked(std::string_view name, const Template::Result& result);
    // Waits for every prefetch still running and drops their results.
    void DropPrefetches();

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    // A prefetched template's parse; nothing when its file could not be read (the plain
    // path then reads it again and logs why).
    std::map<std::string, std::shared_future<std::optional<Template::Result>>, std::less<>> prefetched_;
    std::vector<std::thread> prefetchers_;
    std::map<std::string, std::shared_ptr<const json::Json>, std::less<>> documents_;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures_;
    // A picture file read once and checked (PngCodec::Inspect), for pictures and textures alike.
    struct PngFile {
        std::vector<std::uint8_t> bytes;
        int width = 0, height = 0;
    };
    const PngFile* LoadPngFile(std::string_view name);
    static void LogUndecodable(std::string_view name, const std::string& reason);
    std::map<std::string, PngFile, std::less<>> pngs_;
};

} // namespace engine

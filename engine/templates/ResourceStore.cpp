/*
 * Turns resource names into files under one root folder and keeps loaded items in maps keyed by
 * name. File paths come from Locate, which checks the name first; ReadFile fetches the contents
 * and the loaders parse or decode them. Failures are not cached, so a bad resource is tried and
 * logged again on the next call. Templates can also be parsed ahead on worker threads, whose
 * results reach LoadTemplate through futures.
 */
#include "engine/templates/ResourceStore.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"
#include "engine/storage/AtomicFile.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"

#ifndef MARIVEL_DEFAULT_RESOURCES_DIR
// A relative path, so without a definition from the build the folder is looked up from the working
// directory.
#define MARIVEL_DEFAULT_RESOURCES_DIR "resources"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// The whole file; nothing when it cannot be opened or read.
std::optional<std::string> ReadWhole(const fs::path& file) {
    FileReadResult read = AtomicFile::Read(file);
    if (!read.Ok()) {
        return std::nullopt;
    }
    return std::move(read.contents);
}

} // namespace

ResourceStore::ResourceStore(fs::path root) : root_(std::move(root)) {}

fs::path ResourceStore::DefaultRoot() {
    return fs::path(MARIVEL_DEFAULT_RESOURCES_DIR);
}

ResourceStore& ResourceStore::Shared() {
    static ResourceStore store;
    return store;
}

void ResourceStore::SetRoot(fs::path root) {
    root_ = std::move(root);
    ClearCache();
}

// A std::thread that is still joinable when destroyed ends the program, so the workers are joined
// before the members go.
ResourceStore::~ResourceStore() {
    DropPrefetches();
}

void ResourceStore::ClearCache() {
    DropPrefetches();
    templates_.clear();
    documents_.clear();
    pictures_.clear();
}

// Checks the name segment by segment. An empty segment ("a//b") or one starting with a dot is
// refused, which covers ".." and hidden files, while dots further in stay legal for names such as
// "README.md". The limit of 200 counts bytes, and non-ASCII letters fail the character test.
bool ResourceStore::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == ".." || segment.front() == '.') {
            return false;
        }
        for (char c : segment) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.' || c == ' ';
            if (!ok) {
                return false;
            }
        }
        // Steps over the slash. For "a/b" start goes 0, 2, 4, and 4 is past the size of 3, so the
        // loop ends after the last segment.
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> ResourceStore::Locate(std::string_view name, std::string_view extension) const {
    if (!IsValidName(name)) {
        Log::Error("ResourceStore: refused the resource name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    std::error_code ec;
    fs::path file = root_ / (std::string(name) + std::string(extension));
    if (!fs::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    // A link inside the folder must not lead outside it. The name is checked (no "..", no
    // leading "/"), so when no part of it below the folder is a link the file is inside; only
    // then is the real path worked out, which costs a look-up per folder level up to "/".
    bool linked = false;
    // Only the parts below the root are tested, so the root folder itself may be a link.
    fs::path walked = root_;
    for (const auto& part : fs::path(std::string(name) + std::string(extension))) {
        walked /= part;
        if (fs::is_symlink(fs::symlink_status(walked, ec))) {
            linked = true;
            break;
        }
    }
    if (!linked) {
        return file;
    }
    fs::path base = fs::weakly_canonical(root_, ec);
    fs::path real = fs::weakly_canonical(file, ec);
    if (ec) {
        return std::nullopt;
    }
    // Compares whole path parts, not characters: with the base /app/res, the file /app/res2/x
    // differs at the second name and is refused. The file is inside only if the base was used up
    // completely.
    auto [baseEnd, realIt] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (baseEnd != base.end()) {
        Log::Error("ResourceStore: the resource \"" + std::string(name) +
                   "\" leads outside the resources folder");
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> ResourceStore::ReadFile(std::string_view name, std::string_view extension,
                                                   bool logMissing) {
    auto file = Locate(name, extension);
    if (!file) {
        // Locate has already logged a refused name, so the warning is kept for names that are
        // valid.
        if (logMissing && IsValidName(name)) {
            Log::Warning("ResourceStore: no built-in resource \"" + std::string(name) +
                         std::string(extension) + "\"");
        }
        return std::nullopt;
    }
    std::optional<std::string> text = ReadWhole(*file);
    if (!text) {
        Log::Error("ResourceStore: cannot read " + file->string());
    }
    return text;
}

std::shared_ptr<const Template> ResourceStore::LoadTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) {
        return it->second;
    }
    if (auto it = prefetched_.find(name); it != prefetched_.end()) {
        // Blocks until the worker has finished this template. The result is copied out because
        // erasing the entry may release the future's shared state.
        std::optional<Template::Result> parsed = it->second.get();
        prefetched_.erase(it);
        // An empty result means that the worker could not read the file, so control falls through
        // to the plain read. A failed parse is a result too, and Checked logs it here on the
        // calling thread.
        if (parsed) {
            return Checked(name, *parsed);
        }
    }
    auto text = ReadFile(name, ".json", true);
    if (!text) {
        return nullptr;
    }
    return Checked(name, Template::Parse(*text, name));
}

std::shared_ptr<const Template> ResourceStore::Checked(std::string_view name,
                                                       const Template::Result& result) {
    if (!result.Ok()) {
        Log::Error(result.error());
        return nullptr;
    }
    templates_.emplace(std::string(name), result.value());
    return result.value();
}

void ResourceStore::PrefetchTemplates(const std::vector<std::string>& names) {
    struct Job {
        std::string name;
        fs::path file;
        std::promise<std::optional<Template::Result>> done;
    };
    std::vector<Job> jobs;
    for (const std::string& name : names) {
        // A name listed twice is caught here as well, since its first occurrence is already in
        // prefetched_.
        if (!IsValidName(name) || templates_.contains(name) || prefetched_.contains(name)) {
            continue;
        }
        auto file = Locate(name, ".json");
        if (!file) {
            continue; // LoadTemplate says why, as for any missing template
        }
        Job job{name, *file, {}};
        // The future is taken before the job moves into the list; moving a promise keeps its
        // shared state, so the future stays connected.
        prefetched_.emplace(name, job.done.get_future().share());
        jobs.push_back(std::move(job));
    }
    if (jobs.empty()) {
        return;
    }
    // The parse then reads only the type registry, complete before any template is read.
    TypeRegistry::MakePrototypes();
    // The worker owns its jobs, with names and paths already resolved, so it needs no access to
    // the store's maps.
    prefetchers_.emplace_back([jobs = std::move(jobs)]() mutable {
        for (Job& job : jobs) {
            std::optional<std::string> text = ReadWhole(job.file);
            if (!text) {
                // The promise must be fulfilled on this path too, or LoadTemplate would not get
                // the empty result that sends it to the plain read.
                job.done.set_value(std::nullopt);
                continue;
            }
            job.done.set_value(Template::Parse(*text, job.name));
        }
    });
}

// Joining comes first: clearing a vector of running threads would end the program. Each call waits
// for all remaining jobs, as there is no way to cancel them.
void ResourceStore::DropPrefetches() {
    for (std::thread& worker : prefetchers_) {
        worker.join();
    }
    prefetchers_.clear();
    prefetched_.clear();
}

std::shared_ptr<const json::Json> ResourceStore::LoadDocument(std::string_view name) {
    if (auto it = documents_.find(name); it != documents_.end()) {
        return it->second;
    }
    auto text = ReadFile(name, ".json", true);
    if (!text) {
        return nullptr;
    }
    std::string error;
    auto document = json::Parse(*text, &error);
    if (!document) {
        Log::Error("ResourceStore: the document \"" + std::string(name) + "\" is malformed: " + error);
        return nullptr;
    }
    auto shared = std::make_shared<const json::Json>(std::move(*document));
    documents_.emplace(std::string(name), shared);
    return shared;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view fileName) {
    // The extension is empty because the file name brings its own. Nothing is cached, so each call
    // reads the file again.
    return ReadFile(fileName, "", true);
}

const ResourceStore::PngFile* ResourceStore::LoadPngFile(std::string_view name) {
    if (auto it = pngs_.find(name); it != pngs_.end()) {
        return &it->second;
    }
    auto text = ReadFile(name, ".png", true);
    if (!text) {
        return nullptr;
    }
    // The bytes are inspected before they are stored, so pngs_ holds only files whose header
    // passed.
    std::vector<std::uint8_t> bytes(text->begin(), text->end());
    const PngCodec::Header header = PngCodec::Inspect(bytes);
    if (!header.Ok()) {
        LogUndecodable(name, header.error);
        return nullptr;
    }
    // Map entries do not move when others are added, so the returned pointer survives later loads.
    return &pngs_.emplace(std::string(name), PngFile{std::move(bytes), header.width, header.height})
                .first->second;
}

void ResourceStore::LogUndecodable(std::string_view name, const std::string& reason) {
    Log::Error("ResourceStore: the picture \"" + std::string(name) + "\" cannot be decoded: " + reason);
}

std::shared_ptr<const Picture> ResourceStore::LoadPicture(std::string_view name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) {
        return it->second;
    }
    const PngFile* file = LoadPngFile(name);
    if (!file) {
        return nullptr;
    }
    // If decoding fails, the file bytes stay in pngs_, so the next call decodes and logs again
    // without reading the disk.
    auto decoded = PngCodec::Decode(file->bytes);
    if (!decoded.Ok()) {
        LogUndecodable(name, decoded.error);
        return nullptr;
    }
    auto shared = std::make_shared<const Picture>(std::move(decoded.picture));
    pictures_.emplace(std::string(name), shared);
    return shared;
}

std::shared_ptr<Texture> ResourceStore::LoadTexture(std::string_view name) {
    const PngFile* file = LoadPngFile(name);
    // Nothing is kept here, so two calls with one name share the cached file bytes as their source
    // but ask for separate textures.
    return file ? Texture::FromPng(file->bytes, file->width, file->height, std::string(name)) : nullptr;
}

std::optional<fs::path> ResourceStore::FontFile(std::string_view name) const {
    if (!IsValidName(name)) {
        Log::Error("ResourceStore: refused the font name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    // The order decides when several files share a name: .ttf wins over .otf, and .otf over .ttc.
    for (const char* extension : {".ttf", ".otf", ".ttc"}) {
        if (auto file = Locate("fonts/" + std::string(name), extension)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace engine

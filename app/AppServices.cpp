#include "app/AppServices.h"

#include "accounts/ServerMessageQueue.h"
#include "analytics/EarlyEventStore.h"
#include "app/Scenes.h"
#include "app/ScriptConsole.h"
#include "core/AppHttp.h"
#include "core/assets/AssetDecoding.h"
#include "core/config/EnvironmentConfig.h"
#include "core/config/PlatformManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/FolderPhotoGallery.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/GatheredWrites.h"
#include "engine/templates/ResourceStore.h"
#include "engine/tween/TweenDriver.h"
#include "map/MapScene.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The first of the candidates that exists, else the first. A candidate that cannot even be
// looked at (a folder of another user on the way) counts as missing.
std::filesystem::path FirstExisting(std::initializer_list<std::filesystem::path> candidates) {
    for (const auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::exists(c, ec)) {
            return c;
        }
    }
    return *candidates.begin();
}

} // namespace

AppPaths ResolvePaths(const CommandLine& commandLine) {
    AppPaths paths;
    paths.dataDir = commandLine.dataDir.empty() ? engine::DataFolder::DefaultPath()
                                                : std::filesystem::absolute(commandLine.dataDir);
    // Next to the executable first: an installed prefix (bin/marivel, share/marivel/...) or the
    // build tree (app/marivel beside content/); the folders the build was made from last.
    auto exeDir = ExecutableDir();
    const auto shared = exeDir / ".." / "share" / "marivel";
    paths.contentDir = FirstExisting(
        {shared / "content", exeDir / ".." / "content", exeDir / "content", MARIVEL_DEFAULT_CONTENT_DIR});
    paths.resourcesDir =
        FirstExisting({shared / "resources", exeDir / ".." / "resources", MARIVEL_DEFAULT_RESOURCES_DIR});
    paths.contentDir = paths.contentDir.lexically_normal();
    paths.resourcesDir = paths.resourcesDir.lexically_normal();
    if (!commandLine.environmentPath.empty()) {
        paths.environment = std::filesystem::absolute(commandLine.environmentPath);
    }
    return paths;
}

std::string CheckResources(const AppPaths& paths) {
    std::error_code ec;
    const auto& folder = paths.resourcesDir;
    if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), R_OK | X_OK) != 0) {
        return "the built-in resource folder " + folder.string() +
               " is missing or cannot be read; the app cannot start without it";
    }
    return {};
}

std::string CheckCommandLinePaths(const CommandLine& commandLine, const AppPaths& paths) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!commandLine.environmentPath.empty() && (!fs::is_regular_file(commandLine.environmentPath, ec) ||
                                                 ::access(commandLine.environmentPath.c_str(), R_OK) != 0)) {
        return "--environment " + commandLine.environmentPath + ": not a readable file";
    }
    if (!commandLine.scriptPath.empty() && fs::is_directory(commandLine.scriptPath, ec)) {
        return "--script " + commandLine.scriptPath + ": is a folder, not a script file";
    }
    if (!commandLine.scriptPath.empty() && ::access(commandLine.scriptPath.c_str(), R_OK) != 0) {
        return "--script " + commandLine.scriptPath + ": not a readable file";
    }
    const fs::path& data = paths.dataDir;
    if (fs::exists(fs::symlink_status(data, ec)) && !fs::is_directory(data, ec)) {
        return "the data folder " + data.string() + " is not a folder";
    }
    std::string error;
    if (!engine::DataFolder(data).Create(&error)) {
        return "the data folder " + data.string() + " cannot be created: " + error;
    }
    // Writable: a file can be made in it (access() would say yes to root on any folder).
    const fs::path probe = data / (".marivel-write-check-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return "the data folder " + data.string() + " cannot be written: " + std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

void StartServices(const AppPaths& paths, bool headless) {
    engine::DataFolder::SetCurrent(paths.dataDir);
    std::string error;
    if (!engine::DataFolder::Current().Create(&error)) {
        engine::Log::Error("The data folder " + paths.dataDir.string() + " could not be created: " + error);
    }
    engine::Log::SetFile(paths.dataDir / "marivel.log");
    if (int removed = engine::AtomicFile::RemoveStaleTemporaries(paths.dataDir); removed > 0) {
        engine::Log::Info("Removed " + std::to_string(removed) + " temporary files of interrupted saves");
    }
    // A frame's saves reach the disk on the writer thread while the next frames run.
    engine::BackgroundWriter::SetEnabled(true);
    // Templates, documents and the environment come from the resource folder found above, so
    // the app runs from wherever it was installed or built.
    engine::ResourceStore::Shared().SetRoot(paths.resourcesDir);
    marivel::EnvironmentConfig::UseResourcesFolder(paths.resourcesDir);
    if (!paths.environment.empty()) {
        marivel::EnvironmentConfig::UseDocument(paths.environment);
    }
    engine::Log::Info("Resources from " + paths.resourcesDir.string() + ", content from " +
                      paths.contentDir.string());
    // The component types are registered first, so the first scene's templates can be read and
    // checked on a worker thread while the services below start.
    engine::StaticRegistrar::RunAll();
    engine::ResourceStore::Shared().PrefetchTemplates(marivel::MapScene::Templates());
    // The analytics facade's start-up step finds its store opened meanwhile.
    marivel::analytics::EarlyEventStore::Start();

    marivel::AppHttp::Install();
    auto& catalog = engine::ContentCatalog::Instance();
    engine::ContentCatalogSettings settings;
    settings.installedCatalog = paths.contentDir / "builtin" / "catalog.json";
    settings.cacheFolder = paths.dataDir / "ContentCache";
    settings.http = &marivel::AppHttp::Client();
    catalog.Configure(settings);
    marivel::RegisterAssetDecoders(catalog);
    engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                 [] { engine::ContentCatalog::Instance().Update(); });
    catalog.Initialize();
    marivel::Platform::PlatformManager::SetBundledCatalogPath(
        (paths.contentDir / "remote" / "catalog.json").string());

    // Exported pictures go to the user's pictures folder in the window; headless runs keep them in
    // the data folder's "Gallery", so scripts and tests never write outside their own folder.
    const std::filesystem::path galleryRoot =
        headless ? paths.dataDir / "Gallery"
                 : engine::platform::FolderPhotoGallery::UserPicturesFolder(paths.dataDir / "Gallery");
    engine::platform::PhotoGallery::Use(std::make_shared<engine::platform::FolderPhotoGallery>(galleryRoot));

    engine::TweenDriver::Install();
    engine::AudioSystem::Init(headless ? engine::AudioMode::Silent : engine::AudioMode::Device);

    InstallScriptConsole();
    RegisterScenes();
}

void StopServices() {
    engine::Engine::Quit();
    // Server writes queued in the last frame reach the file before the run ends.
    marivel::ServerMessageQueue::FlushPending();
    // Pictures exported in the last frames reach their files before the run ends.
    engine::platform::BackgroundJobs::WaitUntilIdle();
    // A quit asked for mid-frame leaves saves gathered: they go to the writer before anything is
    // torn down (a save made while tearing down waits for them), and the last frames' saves reach
    // the disk while the scenes and the audio go.
    engine::GatheredWrites::FlushInBackground();
    engine::Engine::Reset();
    marivel::analytics::EarlyEventStore::Drop();
    engine::AudioSystem::Shutdown();
    engine::GatheredWrites::Flush();
}

} // namespace app

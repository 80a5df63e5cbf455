/*
 * Settles where the app keeps its data and reads, writes, checks and removes files by name inside
 * that folder. The current root is one value for the whole process, guarded by a mutex; Current
 * falls back to DefaultPath when SetCurrent has not given one. The methods that touch a named file
 * first resolve it through SafePath, then wait until BackgroundWriter is done with that path, and
 * only then go to the disk.
 */
#include "engine/storage/DataFolder.h"

#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/SafePath.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Option = "--data-dir";

std::mutex currentMutex;
std::optional<fs::path> currentRoot;

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // No HOME in the environment (a service, a bare test runner): ask the user database.
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // tested.
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return fs::current_path();
}

} // namespace

fs::path DataFolder::FromCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // As the last argument the option has no value and is passed over.
        if (arg == Option && i + 1 < argc) {
            return argv[i + 1];
        }
        // "--data-dir=/tmp/x" has "=" at index 10, so the value starts at 11; "--data-dirs" fails
        // this test.
        if (arg.starts_with(Option) && arg.size() > Option.size() && arg[Option.size()] == '=') {
            return std::string(arg.substr(Option.size() + 1));
        }
    }
    return DefaultPath();
}

fs::path DataFolder::DefaultPath() {
    // A relative value is ignored, as it would make the folder depend on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "marivel";
    }
    return HomeFolder() / ".local" / "share" / "marivel";
}

DataFolder DataFolder::Current() {
    std::lock_guard lock(currentMutex);
    if (!currentRoot) {
        currentRoot = DefaultPath();
    }
    return DataFolder(*currentRoot);
}

void DataFolder::SetCurrent(fs::path root) {
    std::lock_guard lock(currentMutex);
    currentRoot = std::move(root);
}

bool DataFolder::Create(std::string* error) const {
    std::error_code ec;
    // Asked before creating, since afterwards the folder would exist either way.
    const bool existed = fs::exists(root_, ec);
    fs::create_directories(root_, ec);
    if (!existed && !ec) {
        // A folder the app makes is the user's alone; a folder that existed keeps its mode.
        fs::permissions(root_, fs::perms::owner_all, ec);
    }
    if (ec || !fs::is_directory(root_)) {
        if (error) {
            *error = "cannot create the data folder " + root_.string() + ": " +
                     (ec ? ec.message() : std::string("not a folder"));
        }
        return false;
    }
    return true;
}

std::optional<fs::path> DataFolder::PathOf(std::string_view name, std::string* why) const {
    return SafePath::Resolve(root_, name, why);
}

FileReadResult DataFolder::Read(std::string_view name) const {
    std::string why;
    auto path = PathOf(name, &why);
    if (!path) {
        FileReadResult refused;
        // The status keeps its default, Failed, so a refused name does not pass for a missing
        // file.
        refused.error = "refused: " + why;
        return refused;
    }
    // Without the wait, a save still queued would be missed and the older contents returned.
    BackgroundWriter::WaitFor(*path);
    return AtomicFile::Read(*path);
}

bool DataFolder::Write(std::string_view name, std::string_view contents, std::string* error) const {
    std::string why;
    auto path = PathOf(name, &why);
    if (!path) {
        if (error) {
            *error = "refused: " + why;
        }
        return false;
    }
    BackgroundWriter::WaitFor(*path); // a write in flight must not land over this one
    std::error_code ec;
    // The result is not checked here: without the folder, the write below fails and reports why.
    fs::create_directories(path->parent_path(), ec);
    return AtomicFile::Write(*path, contents, error);
}

bool DataFolder::Exists(std::string_view name) const {
    auto path = PathOf(name);
    if (!path) {
        return false;
    }
    BackgroundWriter::WaitFor(*path);
    std::error_code ec;
    return fs::exists(*path, ec);
}

bool DataFolder::Remove(std::string_view name, std::string* error) const {
    std::string why;
    auto path = PathOf(name, &why);
    if (!path) {
        if (error) {
            *error = "refused: " + why;
        }
        return false;
    }
    BackgroundWriter::WaitFor(*path); // a write in flight would bring the file back
    std::error_code ec;
    // Removing a file that is not there sets no error, so it counts as success.
    fs::remove(*path, ec);
    if (ec) {
        if (error) {
            *error = "cannot delete " + path->string() + ": " + ec.message();
        }
        return false;
    }
    return true;
}

} // namespace engine

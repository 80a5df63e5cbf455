#pragma once

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageSpace.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The app's persistent data folder: where the user data, preferences and per-kid files live.
// Names given to it are relative to the folder and are checked to stay inside it (SafePath).
class DataFolder {
public:
    // The folder named by "--data-dir <path>" or "--data-dir=<path>" on the command line, else
    // DefaultPath().
    static std::filesystem::path FromCommandLine(int argc, const char* const* argv);
    // $XDG_DATA_HOME/marivel when that variable holds an absolute path, else
    // ~/.local/share/marivel.
    static std::filesystem::path DefaultPath();

    // The folder the app uses (DefaultPath() until SetCurrent is called at start-up).
    static DataFolder Current();
    static void SetCurrent(std::filesystem::path root);

    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& Root() const { return root_; }

    // Creates the folder and its parents when missing; a folder created here is readable by the
    // user alone (0700), an existing one keeps its mode.
    bool Create(std::string* error = nullptr) const;

    // The path of a name inside the folder, or nullopt (reason in `why`) when it would leave it.
    std::optional<std::filesystem::path> PathOf(std::string_view name, std::string* why = nullptr) const;

    // Read, Write, Exists and Remove first wait for a write of that file in flight on the
    // BackgroundWriter, so each sees the file as the app last asked for it.
    FileReadResult Read(std::string_view name) const;
    // Atomic replace (AtomicFile::Write); the folders on the way are created.
    bool Write(std::string_view name, std::string_view contents, std::string* error = nullptr) const;
    bool Exists(std::string_view name) const;
    // Deletes a file; a missing file is no error.
    bool Remove(std::string_view name, std::string* error = nullptr) const;

    std::optional<StorageSpace> Space() const { return StorageSpace::Query(root_); }

private:
    std::filesystem::path root_;
};

} // namespace engine

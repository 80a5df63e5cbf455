#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FileReadResult {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Failed;
    std::string contents;
    std::string error; // set for Missing and Failed

    bool Ok() const { return status == Status::Ok; }
};

// Whole-file reads and writes. Every write replaces the file atomically: the contents go to a
// temporary file in the same folder, which is flushed to disk and then renamed over the target,
// and the folder is synced; a crash at any moment leaves either the previous file or the new one,
// whole. A crash can leave a temporary file (".<name>.tmp-<pid>-<n>") behind; it is never read,
// and RemoveStaleTemporaries clears such files at the next start.
class AtomicFile {
public:
    static FileReadResult Read(const std::filesystem::path& file);

    // False with the reason in `error` (and nothing changed at `file`) when any step fails.
    // `permissions` apply to the new file: by default readable by the user alone, as the app's
    // files hold kid names, the parent's e-mail address and the like.
    static bool Write(const std::filesystem::path& file, std::string_view contents,
                      std::string* error = nullptr,
                      std::filesystem::perms permissions = static_cast<std::filesystem::perms>(0600));

    // The steps of Write for a writer that syncs one folder after several files: Replace writes
    // the temporary, flushes it and renames it over `file` (the contents are on disk, the rename
    // is not durable yet); SyncFolder makes the renames in `folder` durable. Some file systems
    // cannot sync a folder; that is no error.
    static bool Replace(const std::filesystem::path& file, std::string_view contents, std::string* error,
                        std::filesystem::perms permissions);
    static bool SyncFolder(const std::filesystem::path& folder, std::string* error);

    // Removes the temporaries that writes of ended processes left in `folder` and the folders
    // below it (links are not followed). Those of running processes stay. Returns how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
};

} // namespace engine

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
// whole. A crash can leave a temporary file (".<name>.tmp-<pid>-<n>") behind; it is never read.
class AtomicFile {
public:
    static FileReadResult Read(const std::filesystem::path& file);

    // False with the reason in `error` (and nothing changed at `file`) when any step fails.
    // `permissions` apply to the new file (0600 for files readable by the user alone).
    static bool Write(const std::filesystem::path& file, std::string_view contents,
                      std::string* error = nullptr,
                      std::filesystem::perms permissions = static_cast<std::filesystem::perms>(0644));
};

} // namespace engine

/*
 * Renames a file to the first free name in a numbered series. Move tries the names from Candidate
 * in turn and lets the rename itself report a taken one, so no separate existence check can go
 * stale in between.
 */
#include "engine/storage/FileAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Bounds the search, so that Move ends with an error when all these names are taken.
constexpr int kMaxCandidates = 10000;

// rename(2) that fails with EEXIST instead of replacing an existing target.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // Only these two codes lead to the fallback; others, EEXIST included, go back to Move.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without the flag: link + unlink never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    ::unlink(from.c_str());
    return 0;
}

} // namespace

fs::path FileAside::Candidate(const fs::path& aside, int n) {
    if (n <= 1) {
        return aside;
    }
    // For "kids.json.corrupt" the stem is "kids.json" and the extension ".corrupt", so n = 3 gives
    // "kids.json.3.corrupt".
    fs::path name = aside.stem();
    name += "." + std::to_string(n);
    name += aside.extension();
    return aside.parent_path() / name;
}

std::optional<fs::path> FileAside::Move(const fs::path& file, const fs::path& aside, std::string* error) {
    for (int n = 1; n <= kMaxCandidates; ++n) {
        fs::path target = Candidate(aside, n);
        int failure = RenameNoReplace(file, target);
        if (failure == 0) {
            return target;
        }
        // Only a taken name is worth another number; other failures end the search.
        if (failure != EEXIST) {
            if (error) {
                *error = std::strerror(failure);
            }
            return std::nullopt;
        }
    }
    if (error) {
        *error = "too many files set aside already";
    }
    return std::nullopt;
}

} // namespace engine

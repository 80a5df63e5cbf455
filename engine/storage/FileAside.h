#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Moves a damaged file out of the way so that the next save cannot write over it. The file is
// renamed, byte for byte, to `aside`; when that name is taken, to the same name with ".2", ".3",
// ... before its last extension ("kids.json.corrupt" -> "kids.json.2.corrupt"). An earlier aside
// is never replaced.
class FileAside {
public:
    // The name the file now has, or nullopt (reason in `error`) when it could not be moved.
    static std::optional<std::filesystem::path>
    Move(const std::filesystem::path& file, const std::filesystem::path& aside, std::string* error = nullptr);
    // The n-th candidate name (n >= 2 inserts ".n"; n 1 is `aside` itself).
    static std::filesystem::path Candidate(const std::filesystem::path& aside, int n);
};

} // namespace engine

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns a relative name built from outside input (a key, a file name from a reply) into a path
// inside `root`, or refuses it. Refused: empty names, absolute names, any ".." part, backslashes,
// NUL characters, and names that pass through a symbolic link leading outside the folder (also a
// link whose target does not exist yet). Links that stay inside the folder are allowed.
class SafePath {
public:
    static std::optional<std::filesystem::path>
    Resolve(const std::filesystem::path& root, std::string_view relative, std::string* why = nullptr);
};

} // namespace engine

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The path rules of the catalog. Names and paths come from catalog documents
// and bundle indexes, which are outside input: nothing in them may lead a read
// or a write out of the content or cache folder.
class ContentPath {
public:
    // A bundle name or file name: letters, digits, '_', '-', '.', not starting
    // with '.', at most 200 characters. No separators, so never a path.
    static bool IsSafeName(std::string_view name);

    // A relative path inside a bundle: '/'-separated safe segments (no empty,
    // "." or ".." segment, no backslash, no leading '/', no drive letter).
    static bool IsSafeRelativePath(std::string_view path);

    // root / name when `name` is a safe name and the result is not a symbolic
    // link; nothing otherwise.
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root,
                                                         std::string_view name);
    // Whether the file, with every link on its way followed, lies inside the folder (itself
    // resolved the same way). A missing file or folder is not inside.
    static bool RealPathInside(const std::filesystem::path& folder, const std::filesystem::path& file);
};

} // namespace engine

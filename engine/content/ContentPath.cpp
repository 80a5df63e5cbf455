/*
 * Screens names and relative paths as plain text against one table of allowed bytes, and screens
 * paths on disk for links. SafeJoin runs the text check first and looks at the disk only for a
 * name that passed. RealPathInside takes a short way for a file named directly in the folder and
 * otherwise compares the two resolved paths element by element. Failed look-ups in RealPathInside
 * give false.
 */
#include "engine/content/ContentPath.h"

#include <array>
#include <system_error>

namespace engine {

namespace {

// ASCII letters and digits, '_', '-', '.' and ' ' (no locale: a table of the 256 byte values).
constexpr auto kNameChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                             (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' ||
                                             c == ' ';
    }
    return table;
}();

bool IsNameChar(char c) {
    // Without the cast, bytes above 127 would become negative indexes where char is signed.
    return kNameChars[static_cast<unsigned char>(c)];
}

} // namespace

bool ContentPath::IsSafeName(std::string_view name) {
    // Refusing a leading '.' also rules out "." and "..", while "a..b" passes, since without a
    // separator it is one plain name.
    if (name.empty() || name.size() > 200 || name.front() == '.' || name.front() == ' ' ||
        name.back() == ' ') {
        return false;
    }
    for (char c : name) {
        if (!IsNameChar(c)) {
            return false;
        }
    }
    return true;
}

bool ContentPath::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > 1000 || path.front() == '/') {
        return false;
    }
    size_t start = 0;
    // The <= gives a trailing slash its own empty segment: for "a/" the second pass starts at 2,
    // the size, and is refused. For "a/b" start ends at 4, past the size of 3.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (char c : segment) {
            if (!IsNameChar(c) || c == '\\' || c == ':') {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ContentPath::SafeJoin(const std::filesystem::path& root,
                                                           std::string_view name) {
    if (!IsSafeName(name)) {
        return std::nullopt;
    }
    std::filesystem::path joined = root / std::filesystem::path(std::string(name));
    std::error_code error;
    // symlink_status looks at the entry itself, not at its target. A file that does not exist yet
    // is no link, so its path is still returned.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(joined, error))) {
        return std::nullopt;
    }
    return joined;
}

bool ContentPath::RealPathInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code ec;
    // A file named directly in the folder that exists and is not a link has the folder's real
    // path with its own name after it: it is inside without resolving either (each costs a
    // look-up per folder level up to "/").
    const auto name = file.filename();
    // The name tests matter because "folder/.." has the folder as its parent path and yet lies
    // outside it.
    if (!folder.empty() && file.parent_path() == folder && !name.empty() && name != "." && name != "..") {
        const auto status = std::filesystem::symlink_status(file, ec);
        if (!ec && std::filesystem::exists(status) && !std::filesystem::is_symlink(status)) {
            return true;
        }
    }
    const auto realFolder = std::filesystem::canonical(folder, ec);
    if (ec) {
        return false;
    }
    const auto realFile = std::filesystem::canonical(file, ec);
    if (ec) {
        return false;
    }
    auto f = realFolder.begin();
    auto p = realFile.begin();
    // Whole elements are compared, not characters, so "/data/cache2/x" is not taken to be inside
    // "/data/cache".
    for (; f != realFolder.end(); ++f, ++p) {
        if (p == realFile.end() || *f != *p) {
            return false;
        }
    }
    // Nothing left over means both paths are the same, and the folder is not inside itself.
    return p != realFile.end();
}

} // namespace engine

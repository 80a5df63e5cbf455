#include "engine/storage/SafePath.h"

#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

bool IsInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) {
            continue; // a trailing separator on the root
        }
        if (c == candidate.end() || *r != *c) {
            return false;
        }
    }
    return true;
}

std::optional<fs::path> Refuse(std::string* why, std::string reason) {
    if (why) {
        *why = std::move(reason);
    }
    return std::nullopt;
}

} // namespace

std::optional<fs::path> SafePath::Resolve(const fs::path& root, std::string_view relative, std::string* why) {
    const std::string quoted = "\"" + std::string(relative) + "\"";
    if (relative.empty()) {
        return Refuse(why, "empty name");
    }
    if (relative.find('\0') != std::string_view::npos) {
        return Refuse(why, "name with a NUL character");
    }
    if (relative.find('\\') != std::string_view::npos) {
        return Refuse(why, quoted + " has a backslash");
    }
    fs::path name{std::string(relative)};
    if (name.is_absolute() || name.has_root_directory() || name.has_root_name()) {
        return Refuse(why, quoted + " is an absolute path");
    }
    for (const fs::path& part : name) {
        if (part == "..") {
            return Refuse(why, quoted + " leaves its folder (\"..\")");
        }
    }

    std::error_code ec;
    fs::path base = fs::weakly_canonical(root, ec);
    if (ec) {
        return Refuse(why, "cannot resolve the folder " + root.string() + ": " + ec.message());
    }
    // Follow every existing part; a link anywhere along the way must end up inside the folder.
    fs::path current = base;
    bool linked = false;
    for (const fs::path& part : name) {
        if (part.empty() || part == ".") {
            continue;
        }
        current /= part;
        if (!fs::is_symlink(fs::symlink_status(current, ec))) {
            continue;
        }
        linked = true;
        fs::path target = fs::read_symlink(current, ec);
        if (ec) {
            return Refuse(why, "cannot read the link " + current.string() + ": " + ec.message());
        }
        if (target.is_relative()) {
            target = current.parent_path() / target;
        }
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (ec || !IsInside(base, resolved.lexically_normal())) {
            return Refuse(why, quoted + " passes through a link that leads outside its folder");
        }
    }
    // The folder is resolved and the name has no "..": with no link among its parts the name
    // is its own real path below the folder, and resolving it again (a look-up per folder
    // level up to "/") would only confirm that.
    if (!linked) {
        return (base / name).lexically_normal();
    }
    fs::path resolved = fs::weakly_canonical(base / name, ec);
    if (ec || !IsInside(base, resolved)) {
        return Refuse(why, quoted + " resolves outside its folder");
    }
    return (base / name).lexically_normal();
}

} // namespace engine

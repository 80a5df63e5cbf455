/*
 * Reads whole files and replaces them through a temporary, using POSIX calls directly. Write runs
 * Replace and then SyncFolder; Replace creates the temporary, writes, flushes and closes it, then
 * renames it over the target, and unlinks it when one of those later steps fails. The temporary's
 * name carries the process id, which RemoveStaleTemporaries reads back to tell the leftovers of
 * ended processes from files still being written. The one piece of shared state is the atomic
 * counter that numbers the temporaries.
 */
#include "engine/storage/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    // A bare name such as "save.json" has no parent, and opening an empty path would fail, so its
    // folder becomes ".".
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A single write may take fewer bytes than asked: with 10 bytes given and 4 taken, the loop goes
// on with the other 6. An interrupted call wrote nothing, so the same bytes are tried again.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

FileReadResult AtomicFile::Read(const std::filesystem::path& file) {
    FileReadResult result;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as Missing; a file that exists but cannot be opened is Failed, so
        // callers can tell the two apart.
        result.status = errno == ENOENT ? FileReadResult::Status::Missing : FileReadResult::Status::Failed;
        result.error = Describe("cannot open", file, errno);
        return result;
    }
    struct stat info {};
    std::size_t expected = 0;
    // Opening a folder read-only succeeds, so it is caught here. If fstat itself fails, the size
    // stays unknown and reading goes ahead.
    if (::fstat(fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            ::close(fd);
            result.error = "cannot read " + file.string() + ": it is a folder";
            return result;
        }
        // Some files, such as those under /proc, report size 0 yet have contents, so 0 is taken as
        // unknown rather than empty.
        if (S_ISREG(info.st_mode) && info.st_size > 0) {
            expected = static_cast<std::size_t>(info.st_size);
        }
    }
    // Read straight into the string: a regular file fits in one read (one byte more finds its
    // end); anything else, or a file that grows meanwhile, doubles the room as it goes.
    std::string& contents = result.contents;
    contents.resize(expected > 0 ? expected + 1 : 64 * 1024);
    std::size_t used = 0;
    for (;;) {
        // A read with no room left would return 0 and pass for the end of the file.
        if (used == contents.size()) {
            contents.resize(contents.size() * 2);
        }
        ssize_t count = ::read(fd, contents.data() + used, contents.size() - used);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = Describe("cannot read", file, errno);
            contents.clear();
            ::close(fd);
            return result;
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    contents.resize(used);
    ::close(fd);
    result.status = FileReadResult::Status::Ok;
    return result;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents, std::string* error,
                       std::filesystem::perms permissions) {
    return Replace(file, contents, error, permissions) && SyncFolder(FolderOf(file), error);
}

bool AtomicFile::SyncFolder(const std::filesystem::path& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) {
            *error = Describe("cannot open folder", folder, errno);
        }
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    // Kept now because close may overwrite errno.
    int err = errno;
    ::close(fd);
    if (!ok && error) {
        *error = Describe("cannot sync folder", folder, err);
    }
    return ok;
}

bool AtomicFile::Replace(const std::filesystem::path& file, std::string_view contents, std::string* error,
                         std::filesystem::perms permissions) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = FolderOf(file);
    std::string name = file.filename().string();
    if (name.empty() || name == "." || name == "..") {
        if (error) {
            *error = "cannot write " + file.string() + ": not a file name";
        }
        return false;
    }

    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // For "save.json" written by process 4321 the first name is ".save.json.tmp-4321-0". The
        // counter keeps threads of one process apart, the id keeps processes apart, and staying in
        // the target's folder lets rename work, as it cannot cross file systems.
        temporary =
            folder / ("." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // O_EXCL refuses a name already taken, perhaps left by an ended process with the same id;
        // the next attempt then uses the next number. Other errors would not change with the name,
        // so they end the loop.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    static_cast<mode_t>(permissions));
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        if (error) {
            *error = Describe("cannot create a temporary file for", file, errno);
        }
        return false;
    }

    auto fail = [&](const std::string& what) {
        int err = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        if (error) {
            *error = Describe(what, file, err);
        }
        return false;
    };
    if (!WriteAll(fd, contents)) {
        return fail("cannot write");
    }
    // The data must be on disk before the rename makes it the file's contents.
    if (::fsync(fd) != 0) {
        return fail("cannot sync");
    }
    // Not sent through fail, which would close the descriptor a second time, when its number may
    // already belong to another thread's file.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temporary.c_str());
        if (error) {
            *error = Describe("cannot close", file, err);
        }
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temporary.c_str());
        if (error) {
            *error = Describe("cannot replace", file, err);
        }
        return false;
    }
    return true;
}

namespace {

// The process id in ".<name>.tmp-<pid>-<n>", or 0 when the name is not such a temporary.
pid_t TemporaryOwner(const std::string& name) {
    if (name.size() < 2 || name.front() != '.') {
        return 0;
    }
    // Searching from the end copes with dashes or ".tmp-" in the file's own name. In ".a.tmp-12-3"
    // dash is 9 and mark is 2, so the id is the 2 characters from 7, "12".
    const auto dash = name.rfind('-');
    const auto mark = name.rfind(".tmp-", dash == std::string::npos ? std::string::npos : dash);
    if (dash == std::string::npos || mark == std::string::npos || mark == 0 || dash <= mark + 5 ||
        dash + 1 == name.size()) {
        return 0;
    }
    auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::string_view view(name);
    if (!digits(view.substr(mark + 5, dash - mark - 5)) || !digits(view.substr(dash + 1))) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(name.substr(mark + 5, dash - mark - 5)));
}

} // namespace

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    // The error_code forms do not throw on file system errors: a missing folder gives 0, and an
    // error on the way ends the walk with the count so far.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code entryError;
        // is_regular_file looks through a link to its target, so links need their own test.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) {
            continue;
        }
        const pid_t owner = TemporaryOwner(it->path().filename().string());
        // Signal 0 sends nothing and only asks whether the process exists. A failure such as EPERM
        // still means it does, so only ESRCH lets the file go.
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) {
            continue; // not a temporary, or its writer may still be running
        }
        if (std::filesystem::remove(it->path(), entryError)) {
            ++removed;
        }
    }
    return removed;
}

} // namespace engine

/*
 * Stores PNG bytes as files in album folders under root_, and picks a pictures folder from the
 * environment. SavePng checks both names, makes the album folder, then tries numbered names until
 * WriteNewFile creates one. errno carries the reason between the two: EEXIST moves on to the next
 * number, and another error ends the attempt with a log line.
 */
#include "engine/platform/FolderPhotoGallery.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine::platform {

namespace fs = std::filesystem;

namespace {

// An album or file name must be one plain path segment: no folders, no way out of the gallery.
bool IsPlainName(const std::string& name) {
    // A NUL has to be refused because c_str() readers stop there, so the file opened would not
    // have the name that was checked.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Writes all of `bytes` to a new file that must not exist yet; false (errno set) otherwise.
bool WriteNewFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // O_EXCL makes the existence check and the creation one atomic step, so a file that another
    // process makes in between is not overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    std::size_t written = 0;
    // write may take fewer bytes than asked: if the first call takes 600 of 1000, the next starts
    // at offset 600 with 400 left.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // close and unlink may change errno, which SavePng reads to tell a taken name from a
            // real failure.
            int saved = errno;
            ::close(fd);
            ::unlink(path.c_str());
            errno = saved;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int saved = errno;
        ::unlink(path.c_str());
        errno = saved;
        return false;
    }
    return true;
}

} // namespace

fs::path FolderPhotoGallery::UserPicturesFolder(const fs::path& fallback) {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR");
        pictures && fs::path(pictures).is_absolute()) {
        return pictures;
    }
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
        return fs::path(home) / "Pictures";
    }
    return fallback;
}

void FolderPhotoGallery::SavePng(const std::vector<std::uint8_t>& png, const std::string& album,
                                 const std::string& fileName) {
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        Log::Error("Gallery: refused the picture \"" + fileName + "\" of album \"" + album +
                   "\": names must be plain file names");
        return;
    }
    if (png.empty()) {
        Log::Error("Gallery: no picture to store as \"" + fileName + "\"");
        return;
    }
    // One picture at a time, so two exports in a row never pick the same free name.
    std::lock_guard lock(mutex_);
    const fs::path folder = root_ / album;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Gallery: cannot make the album folder " + folder.string() + ": " + ec.message());
        return;
    }
    const fs::path name(fileName);
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    for (int n = 1; n < 100000; ++n) {
        // For "shot.png" the tries are "shot.png", "shot (2).png", "shot (3).png" and so on up to
        // number 99999.
        const fs::path target =
            folder / (n == 1 ? fileName : stem + " (" + std::to_string(n) + ")" + extension);
        if (WriteNewFile(target, png)) {
            Log::Info("Gallery: picture stored as " + target.string());
            return;
        }
        if (errno != EEXIST) {
            Log::Error("Gallery: cannot write " + target.string() + ": " + std::strerror(errno));
            return;
        }
    }
    Log::Error("Gallery: no free name for \"" + fileName + "\" in " + folder.string());
}

} // namespace engine::platform

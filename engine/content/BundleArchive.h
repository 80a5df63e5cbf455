#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A content bundle: a folder-like archive of files in one container file.
//
// Layout (all integers little-endian):
//   8 bytes   magic "MRVBNDL1"
//   4 bytes   length N of the index
//   N bytes   index, a JSON object {"files":[{"path":..., "offset":..., "size":...}, ...]}
//   ...       file data; offsets count from the first byte after the index
//
// Paths in the index follow ContentPath::IsSafeRelativePath. Reading a file
// never touches the disk outside the container.
class BundleArchive {
public:
    struct File {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };

    // Reads the index of the bundle at `path`. Nothing (and `error` set) when
    // the container is malformed or any index entry points outside it.
    static std::optional<BundleArchive> Open(const std::filesystem::path& path, std::string& error);
    // The same from the whole container file's bytes, read already.
    static std::optional<BundleArchive> OpenBytes(const std::filesystem::path& path,
                                                  std::span<const std::uint8_t> bytes, std::string& error);

    // Writes a bundle holding `files` (path inside the bundle, contents).
    static bool Write(const std::filesystem::path& path,
                      const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files,
                      std::string& error);

    bool Contains(const std::string& path) const { return files_.contains(path); }
    std::vector<std::string> Paths() const;
    // The bytes of one file; nothing when it is missing or cannot be read. Taken from `whole`
    // when the caller holds the container file's bytes, else read from the file.
    std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::string& error,
                                                  std::span<const std::uint8_t> whole = {}) const;

private:
    static std::optional<BundleArchive> FromIndex(const std::filesystem::path& path, std::uint64_t fileSize,
                                                  std::string_view indexText, std::string& error);

    std::filesystem::path path_;
    std::uint64_t dataStart_ = 0;
    std::unordered_map<std::string, File> files_;
};

} // namespace engine

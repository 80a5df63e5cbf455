/*
 * Packs files into one archive and reads them back: eight magic bytes, a four-byte little-endian
 * index size, a JSON index, then the files' bytes back to back. Open and OpenBytes check the
 * header of a file on disk or of bytes in memory, and both pass the index text to FromIndex, which
 * checks each entry. The archive keeps the path, the data's start and the entry table, not the
 * contents, so Read fetches the bytes anew on each call.
 */
#include "engine/content/BundleArchive.h"

#include "engine/content/ContentPath.h"
#include "engine/json/Json.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic{'M', 'R', 'V', 'B', 'N', 'D', 'L', '1'};
// An index lists paths and offsets: a megabyte holds tens of thousands of files, and nothing
// in it nests deeper than a few levels.
constexpr std::uint32_t kMaxIndexSize = 1024u * 1024u;
constexpr int kMaxIndexDepth = 64;

// Bytes 00 01 00 00 give 256. Each byte is widened to unsigned before its shift, since 0x80 or
// more shifted by 24 would not fit the int it promotes to.
std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

} // namespace

std::optional<BundleArchive> BundleArchive::Open(const std::filesystem::path& path, std::string& error) {
    std::error_code fsError;
    const std::uint64_t fileSize = std::filesystem::file_size(path, fsError);
    if (fsError) {
        error = "cannot read bundle " + path.string();
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> header{};
    if (!in || !in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) {
        error = "not a bundle: " + path.string();
        return std::nullopt;
    }
    const std::uint32_t indexSize = ReadLittleEndian32(header.data() + 8);
    // The size limit is tested first, so the sum cannot wrap, and a corrupt size is refused before
    // memory is set aside for it.
    if (indexSize > kMaxIndexSize || header.size() + indexSize > fileSize) {
        error = "bundle index out of range: " + path.string();
        return std::nullopt;
    }
    std::string indexText(indexSize, '\0');
    if (!in.read(indexText.data(), indexSize)) {
        error = "truncated bundle index: " + path.string();
        return std::nullopt;
    }
    return FromIndex(path, fileSize, indexText, error);
}

// Takes the same steps as Open on bytes already in memory. `path` is not opened here: it names the
// bundle in errors and is where a later Read without bytes looks.
std::optional<BundleArchive> BundleArchive::OpenBytes(const std::filesystem::path& path,
                                                      std::span<const std::uint8_t> bytes,
                                                      std::string& error) {
    constexpr std::size_t kHeaderSize = kMagic.size() + 4;
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
        error = "not a bundle: " + path.string();
        return std::nullopt;
    }
    const std::uint32_t indexSize = ReadLittleEndian32(bytes.data() + kMagic.size());
    if (indexSize > kMaxIndexSize || kHeaderSize + indexSize > bytes.size()) {
        error = "bundle index out of range: " + path.string();
        return std::nullopt;
    }
    const std::string_view indexText(reinterpret_cast<const char*>(bytes.data()) + kHeaderSize, indexSize);
    return FromIndex(path, bytes.size(), indexText, error);
}

// Expects the caller to have checked that header and index fit in `fileSize`; otherwise the
// subtraction for `dataSize` would wrap to a huge number and the range checks below would mean
// nothing.
std::optional<BundleArchive> BundleArchive::FromIndex(const std::filesystem::path& path,
                                                      std::uint64_t fileSize, std::string_view indexText,
                                                      std::string& error) {
    constexpr std::uint64_t kHeaderSize = kMagic.size() + 4;
    const auto indexSize = static_cast<std::uint64_t>(indexText.size());
    BundleArchive archive;
    archive.path_ = path;
    archive.dataStart_ = kHeaderSize + indexSize;
    const std::uint64_t dataSize = fileSize - archive.dataStart_;
    json::ParseLimits limits;
    limits.maxBytes = kMaxIndexSize;
    limits.maxDepth = kMaxIndexDepth;
    std::string why;
    auto parsed = json::Parse(indexText, &why, limits);
    if (!parsed || !parsed->is_object() || !parsed->contains("files") || !(*parsed)["files"].is_array()) {
        error = "malformed bundle index (" + (why.empty() ? std::string("not a list of files") : why) +
                "): " + path.string();
        return std::nullopt;
    }
    json::Json& index = *parsed;
    for (const auto& file : index["files"]) {
        if (!file.is_object() || !file.contains("path") || !file["path"].is_string() ||
            !file.contains("offset") || !file["offset"].is_number_unsigned() || !file.contains("size") ||
            !file["size"].is_number_unsigned()) {
            error = "malformed bundle index entry: " + path.string();
            return std::nullopt;
        }
        const std::string name = file["path"].get<std::string>();
        const File entry{file["offset"].get<std::uint64_t>(), file["size"].get<std::uint64_t>()};
        // Offsets count from the data's start. In 112 bytes with a 50-byte index the data starts
        // at 62 and holds 50 bytes: offset 40 with size 10 fits, size 11 does not. Subtracting,
        // rather than adding offset and size, keeps huge values from wrapping past the check. A
        // repeated path fails the emplace and with it the whole bundle.
        if (!ContentPath::IsSafeRelativePath(name) || entry.offset > dataSize ||
            entry.size > dataSize - entry.offset || !archive.files_.emplace(name, entry).second) {
            error = "bad bundle index entry \"" + name + "\": " + path.string();
            return std::nullopt;
        }
    }
    return archive;
}

// The index is complete before the file is opened, so an unsafe name leaves an existing file at
// `path` as it was.
bool BundleArchive::Write(const std::filesystem::path& path,
                          const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files,
                          std::string& error) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::uint64_t offset = 0;
    for (const auto& [name, bytes] : files) {
        if (!ContentPath::IsSafeRelativePath(name)) {
            error = "unsafe path in bundle: " + name;
            return false;
        }
        // Offsets are relative to the data, so they do not depend on the index's own length: files
        // of 10 and 5 bytes get 0 and 10. The write loop below must keep this order.
        list.push_back({{"path", name}, {"offset", offset}, {"size", bytes.size()}});
        offset += bytes.size();
    }
    const std::string index = nlohmann::ordered_json{{"files", list}}.dump();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    out.write(kMagic.data(), kMagic.size());
    const auto size = static_cast<std::uint32_t>(index.size());
    const std::array<char, 4> sizeBytes{static_cast<char>(size & 0xff), static_cast<char>((size >> 8) & 0xff),
                                        static_cast<char>((size >> 16) & 0xff),
                                        static_cast<char>((size >> 24) & 0xff)};
    out.write(sizeBytes.data(), sizeBytes.size());
    out.write(index.data(), static_cast<std::streamsize>(index.size()));
    for (const auto& file : files) {
        out.write(reinterpret_cast<const char*>(file.second.data()),
                  static_cast<std::streamsize>(file.second.size()));
    }
    // Closing flushes what is still buffered. A stream error stays set, so the one check after it
    // covers the writes above.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::vector<std::string> BundleArchive::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(files_.size());
    for (const auto& entry : files_) {
        paths.push_back(entry.first);
    }
    return paths;
}

std::optional<std::vector<std::uint8_t>> BundleArchive::Read(const std::string& path, std::string& error,
                                                             std::span<const std::uint8_t> whole) const {
    auto found = files_.find(path);
    if (found == files_.end()) {
        error = "no file \"" + path + "\" in bundle " + path_.filename().string();
        return std::nullopt;
    }
    // `whole` must be the entire bundle, header included, since `start` counts from its first
    // byte. Empty means read from disk.
    if (!whole.empty()) {
        const std::uint64_t start = dataStart_ + found->second.offset;
        // The caller's bytes may be shorter than the bundle that was opened, so the range is
        // checked again.
        if (start > whole.size() || found->second.size > whole.size() - start) {
            error = "cannot read \"" + path + "\" from bundle " + path_.filename().string();
            return std::nullopt;
        }
        const auto* first = whole.data() + start;
        return std::vector<std::uint8_t>(first, first + found->second.size);
    }
    // One positioned read of exactly the file's bytes: no stream buffer, no seek.
    std::vector<std::uint8_t> bytes(found->second.size);
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0;
    std::uint64_t done = 0;
    while (ok && done < bytes.size()) {
        // pread may return less than asked for, so the loop goes on from `done`; a call
        // interrupted by a signal is retried.
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(dataStart_ + found->second.offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended early, for instance cut short since it was opened; it has to
        // count as a failure, or the loop would never end.
        ok = got > 0;
        done += ok ? static_cast<std::uint64_t>(got) : 0;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    if (!ok) {
        error = "cannot read \"" + path + "\" from bundle " + path_.filename().string();
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// SHA-256 digests (OpenSSL's direct digest functions), as lower-case hex text.
class Sha256 {
public:
    static std::string OfBytes(std::span<const std::uint8_t> bytes);
    // Nothing when the file cannot be read.
    static std::optional<std::string> OfFile(const std::filesystem::path& path);
    static bool IsHexDigest(std::string_view text);
};

} // namespace engine

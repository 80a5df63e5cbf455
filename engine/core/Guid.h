#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A random GUID. Its bits come from the operating system's random source, never from the
// seedable game generator (engine::Random), so two runs with one seed still get distinct files.
class Guid {
public:
    // A new random GUID (version 4, RFC 4122 variant); nothing when the system gives no
    // random bytes.
    static std::optional<Guid> New();
    // The lower-case, hyphenated, 36-character form: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    std::string ToString() const;

    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, 16> bytes_{};
};

} // namespace engine

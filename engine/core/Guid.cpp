/*
 * Draws sixteen bytes from the system's random source, stamps the version and variant bits over
 * them, and prints them as hyphenated lower-case hex.
 */
#include "engine/core/Guid.h"

#include <cerrno>
#include <sys/random.h>

namespace engine {

std::optional<Guid> Guid::New() {
    Guid guid;
    std::size_t filled = 0;
    // One call may be interrupted by a signal or return fewer bytes than asked, so the loop
    // requests the remainder until the array is full.
    while (filled < guid.bytes_.size()) {
        ssize_t got = ::getrandom(guid.bytes_.data() + filled, guid.bytes_.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    // The version (4: random) and variant (10xx) bits of the standard random form.
    guid.bytes_[6] = static_cast<std::uint8_t>((guid.bytes_[6] & 0x0F) | 0x40);
    guid.bytes_[8] = static_cast<std::uint8_t>((guid.bytes_[8] & 0x3F) | 0x80);
    return guid;
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // These are byte indexes, two digits each, which gives groups of 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(kDigits[bytes_[i] >> 4]);
        text.push_back(kDigits[bytes_[i] & 0x0F]);
    }
    return text;
}

} // namespace engine

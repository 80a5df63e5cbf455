#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace marivel::analytics {

// Makes the 20-character event ids: 8 characters of creation time in
// milliseconds, then 12 random characters, so later ids compare greater as
// texts and ids of the same millisecond stay distinct and increasing.
// Main thread only: the process-wide state is not guarded.
class EventKeyGenerator : public engine::Component {
public:
    // Ascending character codes, so comparing ids as texts compares their digits.
    static constexpr std::string_view PUSH_CHARS =
        "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

    static std::string GenerateEventID();
    // The millisecond time held in the first 8 characters of an id.
    static std::int64_t ConvertEventID(std::string_view id);

    // Forgets the previous id and seeds the generator (tests).
    static void ResetForTests(std::uint32_t seed);

    // Development display: a button can put a new id here.
    std::string showUniqueKey;
    void GetUniqueKey() { showUniqueKey = GenerateEventID(); }
};

} // namespace marivel::analytics

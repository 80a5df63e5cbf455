/*
 * Builds each id from the clock and twelve base-64 digits held in a shared state: a new
 * millisecond draws the digits afresh, and a repeated one adds one to them, which keeps the ids of
 * a burst in order. The time half can be read back, since both directions use the same alphabet.
 */
#include "analytics/EventKeyGenerator.h"

#include "engine/core/WallClock.h"

#include <array>
#include <chrono>
#include <random>
#include <stdexcept>

namespace marivel::analytics {

namespace {

struct GeneratorState {
    std::int64_t lastPushTime = 0;
    std::array<int, 12> lastRandChars{};
    std::mt19937 rng{std::random_device{}()};
};

GeneratorState& State() {
    static GeneratorState state;
    return state;
}

} // namespace

std::string EventKeyGenerator::GenerateEventID() {
    auto& s = State();
    std::int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(engine::WallClock::UtcNow().time_since_epoch())
            .count();
    const bool sameMillisecond = now == s.lastPushTime;
    s.lastPushTime = now;

    std::string id(20, '-');
    // Fills from the last place to the first, as the remainder gives the lowest digit; eight
    // digits hold 48 bits, and anything left over throws below.
    for (int i = 7; i >= 0; --i) {
        id[static_cast<std::size_t>(i)] = PUSH_CHARS[static_cast<std::size_t>(now % 64)];
        now /= 64;
    }
    if (now != 0) {
        throw std::logic_error("We should have converted the entire timestamp.");
    }

    if (!sameMillisecond) {
        // 63 values: a fresh digit is never the alphabet's last one.
        std::uniform_int_distribution<int> digit(0, 62);
        for (int& d : s.lastRandChars) {
            d = digit(s.rng);
        }
    } else {
        // Adds one with carry: digits ending in 5, 63, 63 become 6, 0, 0.
        int i = 11;
        for (; i >= 0 && s.lastRandChars[static_cast<std::size_t>(i)] == 63; --i) {
            s.lastRandChars[static_cast<std::size_t>(i)] = 0;
        }
        if (i >= 0) {
            s.lastRandChars[static_cast<std::size_t>(i)] += 1;
        }
    }
    for (std::size_t i = 0; i < 12; ++i) {
        id[8 + i] = PUSH_CHARS[static_cast<std::size_t>(s.lastRandChars[i])];
    }
    if (id.size() != 20) {
        throw std::logic_error("Length should be 20.");
    }
    return id;
}

// A character outside the alphabet counts as 0, and a short id gives fewer digits: "------0-" is
// 64, since "0" has the value 1.
std::int64_t EventKeyGenerator::ConvertEventID(std::string_view id) {
    std::int64_t value = 0;
    for (std::size_t i = 0; i < 8 && i < id.size(); ++i) {
        auto pos = PUSH_CHARS.find(id[i]);
        value = value * 64 + static_cast<std::int64_t>(pos == std::string_view::npos ? 0 : pos);
    }
    return value;
}

void EventKeyGenerator::ResetForTests(std::uint32_t seed) {
    auto& s = State();
    s.lastPushTime = 0;
    s.lastRandChars = {};
    s.rng.seed(seed);
}

} // namespace marivel::analytics

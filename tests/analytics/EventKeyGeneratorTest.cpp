/*
 * Checks the 20-character event ids: the first 8 characters hold the millisecond and the other 12
 * are digits that start random and count up while the millisecond stays the same. The result
 * depends on the clock and on the id made before, so the generator is reset and the clock fixed
 * ahead of a test. Together the tests show that ids sort in the order they were made.
 */
#include "analytics/EventKeyGenerator.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

namespace {

using marivel::analytics::EventKeyGenerator;

class EventKeyGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventKeyGenerator::ResetForTests(7);
        SetMillis(1'700'000'000'123);
    }
    void TearDown() override { engine::WallClock::SetSource({}); }
    void SetMillis(std::int64_t ms) {
        now_ = ms;
        // The clock reads now_ through this fixture, so TearDown has to remove the source before
        // the fixture goes.
        engine::WallClock::SetSource(
            [this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(now_)); });
    }
    std::int64_t now_ = 0;
};

TEST_F(EventKeyGeneratorTest, IdsHoldTheirMillisecondAndLaterIdsCompareGreater) {
    std::string previous;
    for (std::int64_t ms :
         {1'700'000'000'123LL, 1'700'000'000'124LL, 1'700'000'060'000LL, 4'102'444'800'000LL}) {
        SetMillis(ms);
        std::string id = EventKeyGenerator::GenerateEventID();
        ASSERT_EQ(id.size(), 20u);
        EXPECT_EQ(EventKeyGenerator::ConvertEventID(id), ms);
        EXPECT_GT(id, previous);
        previous = id;
    }
}

TEST_F(EventKeyGeneratorTest, IdsOfOneMillisecondCountUpInBase64) {
    const auto& chars = EventKeyGenerator::PUSH_CHARS;
    std::string previous = EventKeyGenerator::GenerateEventID();
    // The last digit has as many values as PUSH_CHARS has characters. With 64 of them, 200 steps
    // wrap it at least three times, so the carry below is exercised.
    for (int i = 0; i < 200; ++i) { // enough to pass the last character's end and carry
        std::string id = EventKeyGenerator::GenerateEventID();
        EXPECT_EQ(id.substr(0, 8), previous.substr(0, 8));
        EXPECT_GT(id, previous);
        // Incrementing the 12 digits: find the carry and check each position.
        int last = 19;
        // Digits at their maximum roll over to the first character and pass the carry to the left.
        // The first digit below the maximum goes up by one, and the digits before it stay the
        // same.
        while (previous[static_cast<std::size_t>(last)] == chars.back()) {
            EXPECT_EQ(id[static_cast<std::size_t>(last)], chars.front());
            --last;
        }
        EXPECT_EQ(chars.find(id[static_cast<std::size_t>(last)]),
                  chars.find(previous[static_cast<std::size_t>(last)]) + 1);
        EXPECT_EQ(id.substr(0, static_cast<std::size_t>(last)),
                  previous.substr(0, static_cast<std::size_t>(last)));
        previous = id;
    }
}

TEST_F(EventKeyGeneratorTest, FreshRandomPartsNeverUseTheLastCharacter) {
    for (int i = 0; i < 2000; ++i) {
        // A new millisecond on each turn forces a fresh random part instead of a count upwards. As
        // no fresh digit is at its maximum, the first increment after it never has to carry.
        SetMillis(1'700'000'000'000 + i);
        std::string id = EventKeyGenerator::GenerateEventID();
        EXPECT_EQ(id.substr(8).find(EventKeyGenerator::PUSH_CHARS.back()), std::string::npos) << id;
    }
}

} // namespace

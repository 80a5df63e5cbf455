/*
 * Checks that new GUIDs have the version 4 text form and do not depend on the game's seeded random
 * generator.
 */
#include "engine/core/Guid.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

TEST(GuidTest, TextIsTheLowerCaseHyphenatedRandomForm) {
    auto guid = engine::Guid::New();
    ASSERT_TRUE(guid);
    const std::string text = guid->ToString();
    EXPECT_TRUE(std::regex_match(
        text, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << text;
}

TEST(GuidTest, TheGameGeneratorsSeedDoesNotRepeatThem) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        // The same seed is set before each GUID, so GUIDs drawn from that generator would all be
        // equal and the set would hold one entry.
        engine::Random::SetSeed(7);
        auto guid = engine::Guid::New();
        ASSERT_TRUE(guid);
        seen.insert(guid->ToString());
    }
    EXPECT_EQ(seen.size(), 50u);
}

} // namespace

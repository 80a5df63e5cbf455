#pragma once

#include "activities/ActivitySounds.h"
#include "activities/stickers/StickerDataManager.h"
#include "activities/stickers/StickerStoryTimeDesignData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace activities_test {

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(MARIVEL_TEST_FIXTURES_DIR) + "/activities/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sheet of the fixture story: Boat (2 available), Sun (1), Sea (background), Locked (0).
inline marivel::stickers::StickerStoryTimeDesignData FixtureSheet() {
    auto read = engine::json::FromString<marivel::stickers::StickerStoryTimeDesignData>(
        ReadFixture("sticker_sheet_story7.json"));
    EXPECT_TRUE(read.Ok()) << read.error;
    return read.value.value_or(marivel::stickers::StickerStoryTimeDesignData{});
}

// Records the activity sounds instead of playing them.
class SoundRecorder {
public:
    SoundRecorder() {
        marivel::ActivitySounds::SetPlayer([this](const std::string& name) { played.push_back(name); });
    }
    ~SoundRecorder() { marivel::ActivitySounds::SetPlayer(nullptr); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& p : played) {
            n += p == name;
        }
        return n;
    }
    std::vector<std::string> played;
};

// Sort orders of the placed stickers, by id order of `ids`.
inline std::vector<int> Orders(const std::vector<marivel::stickers::StickerDataPtr>& stickers) {
    std::vector<int> orders;
    for (const auto& s : stickers) {
        orders.push_back(s->sortOrder);
    }
    return orders;
}

} // namespace activities_test

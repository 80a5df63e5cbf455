#pragma once

#include "engine/json/EnumNames.h"

#include <optional>
#include <string>

namespace marivel {

// The activity of a story. The story icon asset carries it as a number; the story data file
// names the activity's loader by its key ("scene_arrange", ...). The sample content takes both
// from one table, so they agree there, but nothing in the app ties them together.
enum class ActivityType { StoryMixup = 0, MemoryMatch = 1, ColoringPage = 2, StickerSheet = 3 };

constexpr auto EnumNames(ActivityType) {
    using enum ActivityType;
    return engine::json::MakeEnumNames<ActivityType>({{StoryMixup, "StoryMixup"},
                                                      {MemoryMatch, "MemoryMatch"},
                                                      {ColoringPage, "ColoringPage"},
                                                      {StickerSheet, "StickerSheet"}});
}

// Whether a value (read from a file, so possibly any number) is one of the four.
constexpr bool IsKnownActivityType(ActivityType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 3;
}

// The story data file's key of an activity type ("scene_arrange", "memory_match",
// "coloring_page", "sticker_sheet"); empty for a value outside the four.
std::string ActivityTypeKey(ActivityType type);
// The activity type of a story data file key; nothing for an unknown key.
std::optional<ActivityType> ActivityTypeFromKey(const std::string& key);

} // namespace marivel

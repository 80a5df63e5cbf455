/*
 * Translates between activity types and story data keys by searching one table in both directions,
 * so the two conversions can't disagree.
 */
#include "core/stories/ActivityType.h"

#include <array>
#include <utility>

namespace marivel {

namespace {
// The count must match the rows: a larger one would leave rows with a null key, which the string
// comparison can't take.
constexpr std::array<std::pair<ActivityType, const char*>, 4> kKeys{{
    {ActivityType::StoryMixup, "scene_arrange"},
    {ActivityType::MemoryMatch, "memory_match"},
    {ActivityType::ColoringPage, "coloring_page"},
    {ActivityType::StickerSheet, "sticker_sheet"},
}};
} // namespace

std::string ActivityTypeKey(ActivityType type) {
    for (const auto& [value, key] : kKeys) {
        if (value == type) {
            return key;
        }
    }
    return {};
}

std::optional<ActivityType> ActivityTypeFromKey(const std::string& key) {
    for (const auto& [value, name] : kKeys) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace marivel

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace marivel {

// How an achievement's progress is counted (the definitions' `ach_type`).
enum class AchievementType { none = 0, unique = 1, count = 2 };

// What the progress rules read of one achievement definition.
struct AchievementInfo {
    std::string achievement_id;
    AchievementType ach_type = AchievementType::none;
    std::vector<int> levelCounts; // the progress each level needs, in level order

    // The number of levels whose count is at most the progress.
    int NumStarsEarned(int progress) const;
    // The largest level count; 0 without levels.
    int MaxProgressRequired() const;
};

// What the progress rules read of one challenge definition.
struct ChallengeInfo {
    std::string id;
    std::vector<std::string> requiredStories;
    std::string badgeSpriteName;
};

// "story41" becomes "story_gospel"; every other id is returned as it is.
std::string TranslateStoryId(const std::string& storyId);

} // namespace marivel

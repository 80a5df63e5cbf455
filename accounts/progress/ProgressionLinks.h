#pragma once

#include <functional>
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

// The progression model's side of the progress rules. The model (which owns the achievement,
// challenge and collectible-set definitions and the award pop-ups) fills these slots when it
// starts; a slot left empty answers "not defined" or does nothing, so the records work alone.
struct ProgressionLinks {
    // The definition with that achievement id.
    static inline std::function<std::optional<AchievementInfo>(const std::string& id)> getAchievement;
    // Every challenge definition, in definition order.
    static inline std::function<std::vector<ChallengeInfo>()> allChallenges;
    // The challenge the app manager holds as current (`GameManager.currentChallenge`), if any.
    static inline std::function<std::optional<ChallengeInfo>()> currentChallenge;
    // `Collection.GetTotalItemsNeeded()` of the set with that id; nullopt when it is not defined.
    static inline std::function<std::optional<int>(const std::string& setId)> totalItemsNeeded;
    // `MetaProgression.QueueUIAchievementNotification` for the achievement of that id.
    static inline std::function<void(const std::string& achievementId)> queueUIAchievementNotification;
    // `MetaProgression.SetChallengeCompleteNotification`.
    static inline std::function<void(const ChallengeInfo&)> setChallengeCompleteNotification;
    // `MetaProgression.InitializeData`: re-read the definitions, empty the award queue.
    static inline std::function<void()> initializeData;
    // `MenuManager.SetProfileButton` (null: no kid) and `MenuManager.DisplayCorrectMapOrientation`,
    // when a map menu exists.
    static inline std::function<void(int kidId, bool hasKid)> setProfileButton;
    static inline std::function<void()> displayCorrectMapOrientation;

    // "story41" becomes "story_gospel"; every other id is returned as it is.
    static std::string TranslateStoryId(const std::string& storyId);

    // Empties every slot (tests).
    static void Reset();
};

} // namespace marivel

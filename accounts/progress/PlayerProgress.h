#pragma once

#include "accounts/progress/AchievementProgress.h"
#include "accounts/progress/ChallengeProgress.h"
#include "accounts/progress/CollectibleSetProgress.h"
#include "accounts/progress/ProgressionInfo.h"
#include "accounts/progress/QuestionProgress.h"
#include "accounts/progress/StoryProgress.h"
#include "engine/json/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace marivel {

// Everything one kid has done, with the rules that turn events into progress. The rules read
// the progression definitions through the progression model link. Records are found by linear search in
// list order (first match wins) and new records are appended.
struct PlayerProgress {
    using GemsPerSet = engine::json::OrderedMap<std::string, int>;

    std::vector<AchievementProgress> Achievements;
    std::vector<ChallengeProgress> Challenges;
    std::vector<QuestionProgress> Questions;
    std::vector<StoryProgress> Stories;
    std::vector<CollectibleSetProgress> collectibleProgress;
    engine::json::OrderedMap<std::string, GemsPerSet> gemsCollectedPerStory;

    // Stories. SetStoryRead takes the translated id ("story_gospel" for story 41) and, while the
    // app manager holds a current challenge, applies the challenge rule to it.
    void SetStoryRead(const std::string& storyId);
    bool IsStoryRead(const std::string& storyId) const;
    int UniqueStoriesRead() const;
    StoryProgress* GetStoryProgress(const std::string& storyId);

    // Challenges.
    ChallengeProgress* GetChallengeProgress(const std::string& challengeId);
    ChallengeProgress& GetOrNewChallengeProgress(const ChallengeInfo& challenge);
    bool IsChallengeComplete(const ChallengeInfo& challenge) const;
    bool IsChallengeStoryRead(const ChallengeInfo& challenge, const std::string& storyId) const;
    void UpdateChallengeProgress(const ChallengeInfo& challenge, const std::string& storyId);
    int NumChallengesCompleted() const;
    bool IsSpecialShofarChallengeRequirementsComplete() const;
    void CheckAndCompleteShofarChallenge();

    // Achievements. The references stay valid until the next record is appended.
    AchievementProgress* GetAchievementProgress(const std::string& id);
    AchievementProgress& GetOrNewAchievementProgress(const AchievementInfo& achievement);
    AchievementProgress& GetOrNewAchievementProgress(const std::string& id,
                                                     std::optional<AchievementInfo> definition);
    // AddProgress on the achievement's record (made when missing); true when the stars rose.
    bool RecordAchievementProgress(const AchievementInfo& achievement, int amount);
    bool SetAchievementProgress(const AchievementInfo& achievement, int total);
    int NumAchievementStarsEarned() const;
    void HandleSpecialAchievements();
    void HandleQuestionAchievements(bool withUIEvents);
    void HandleSpecialQuestionAchievement(const std::string& id, bool withUIEvents);
    void HandleReadCountsForAchievements();

    // Collectibles (gems).
    CollectibleSetProgress* GetCollectibleSetProgress(const std::string& setId);
    const CollectibleSetProgress* GetCollectibleSetProgress(const std::string& setId) const;
    static CollectibleSetItem* GetItemProgressInSet(CollectibleSetProgress* set, const std::string& itemId);
    int NumberCollected(const std::string& setId, const std::string& itemId) const;
    int NumberCollectedInSet(const std::string& setId) const;
    int NumGemsCollected() const;
    // True only when the set's pieces add up to exactly what the set needs: more is not complete.
    bool IsCollectionComplete(const std::string& setId) const;
    void RecordCollectible(const std::string& setId, const std::string& itemId,
                           const std::optional<std::string>& storyId, int amount);
    void RecordGemsCollected(const std::string& setId, const std::string& storyId, int amount);

    static void Describe(engine::json::Fields<PlayerProgress>& f) {
        f.Field("Achievements", &PlayerProgress::Achievements);
        f.Field("Challenges", &PlayerProgress::Challenges);
        f.Field("Questions", &PlayerProgress::Questions);
        f.Field("Stories", &PlayerProgress::Stories);
        f.Field("collections", &PlayerProgress::collectibleProgress);
        f.Field("gemsCollectedPerStory", &PlayerProgress::gemsCollectedPerStory);
    }
};

} // namespace marivel

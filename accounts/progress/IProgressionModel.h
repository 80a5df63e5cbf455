#pragma once

#include "accounts/progress/ProgressionInfo.h"
#include "core/registry/Link.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

// The progression model's side of the progress rules. The model (which owns the achievement,
// challenge and collectible-set definitions and the award pop-ups) installs itself when it
// starts; the not-built form records each call and knows no definition, so the records work
// alone.
struct IProgressionModel : LinkInterface {
    // The definition with that achievement id.
    virtual std::optional<AchievementInfo> GetAchievement(const std::string& id) = 0;
    // Every challenge definition, in definition order.
    virtual std::vector<ChallengeInfo> AllChallenges() = 0;
    // The challenge the app manager holds as current (`GameManager.currentChallenge`), if any.
    virtual std::optional<ChallengeInfo> CurrentChallenge() = 0;
    // `Collection.GetTotalItemsNeeded()` of the set with that id; nullopt when it is not defined.
    virtual std::optional<int> TotalItemsNeeded(const std::string& setId) = 0;
    // `MetaProgression.QueueUIAchievementNotification` for the achievement of that id.
    virtual void QueueUIAchievementNotification(const std::string& achievementId) = 0;
    // `MetaProgression.SetChallengeCompleteNotification`.
    virtual void SetChallengeCompleteNotification(const ChallengeInfo& challenge) = 0;
    // `MetaProgression.InitializeData`: re-read the definitions, empty the award queue.
    virtual void InitializeData() = 0;
    // Marks as unlocked the avatar badge of every challenge the current kid has completed.
    virtual void UnlockAllEarnedBadges() = 0;

    static std::shared_ptr<IProgressionModel> MakeNotBuilt();
};

} // namespace marivel

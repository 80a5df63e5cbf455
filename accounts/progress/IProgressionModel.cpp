/*
 * Supplies the placeholder progression model, whose methods record the call with NotBuilt and
 * change nothing. Queries answer with an empty optional or an empty list, so callers must cope
 * with having no definitions.
 */
#include "accounts/progress/IProgressionModel.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltProgressionModel : IProgressionModel {
    bool IsNotBuilt() const override { return true; }
    void UnlockAllEarnedBadges() override { NotBuilt::Record("MetaProgression.UnlockAllEarnedBadges()"); }
    std::optional<AchievementInfo> GetAchievement(const std::string& id) override {
        NotBuilt::Record("MetaProgression.GetAchievement(" + id + ")");
        // AchievementProgress depends on this empty answer: SetProgress then stores the value
        // without a cap, and the stars stay as they are.
        return std::nullopt;
    }
    std::vector<ChallengeInfo> AllChallenges() override {
        NotBuilt::Record("MetaProgression.appDataChallenges");
        // The list has no optional around it, so callers see no challenges rather than an unknown
        // answer.
        return {};
    }
    std::optional<ChallengeInfo> CurrentChallenge() override {
        NotBuilt::Record("GameManager.currentChallenge");
        return std::nullopt;
    }
    std::optional<int> TotalItemsNeeded(const std::string& setId) override {
        NotBuilt::Record("MetaProgression.GetCollectibleSetById(" + setId + ").GetTotalItemsNeeded");
        // Empty rather than 0, which would read as a set that needs no items.
        return std::nullopt;
    }
    void QueueUIAchievementNotification(const std::string& achievementId) override {
        NotBuilt::Record("MetaProgression.QueueUIAchievementNotification(" + achievementId + ")");
    }
    void SetChallengeCompleteNotification(const ChallengeInfo& challenge) override {
        NotBuilt::Record("MetaProgression.SetChallengeCompleteNotification(" + challenge.id + ")");
    }
    void InitializeData() override { NotBuilt::Record("MetaProgression.InitializeData"); }
};
} // namespace

std::shared_ptr<IProgressionModel> IProgressionModel::MakeNotBuilt() {
    return std::make_shared<NotBuiltProgressionModel>();
}

} // namespace marivel

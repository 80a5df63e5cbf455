/*
 * Holds the level arithmetic, the story id translation and the clearing of the static slots
 * through which the rules reach the model.
 */
#include "accounts/progress/ProgressionLinks.h"

#include <algorithm>

namespace marivel {

// Tests every level, so their order does not matter: {5, 1, 10} with progress 6 gives 2.
int AchievementInfo::NumStarsEarned(int progress) const {
    return static_cast<int>(
        std::count_if(levelCounts.begin(), levelCounts.end(), [&](int need) { return need <= progress; }));
}

int AchievementInfo::MaxProgressRequired() const {
    return levelCounts.empty() ? 0 : *std::max_element(levelCounts.begin(), levelCounts.end());
}

std::string ProgressionLinks::TranslateStoryId(const std::string& storyId) {
    return storyId == "story41" ? std::string("story_gospel") : storyId;
}

void ProgressionLinks::Reset() {
    // An empty std::function throws when called, so callers must test a slot first.
    getAchievement = nullptr;
    allChallenges = nullptr;
    currentChallenge = nullptr;
    totalItemsNeeded = nullptr;
    queueUIAchievementNotification = nullptr;
    setChallengeCompleteNotification = nullptr;
    initializeData = nullptr;
    setProfileButton = nullptr;
    displayCorrectMapOrientation = nullptr;
}

} // namespace marivel

/*
 * Works out achievement levels from progress and maps the gospel story's id to the one progress is
 * stored under.
 */
#include "accounts/progress/ProgressionInfo.h"
#include "core/stories/StoryId.h"

#include <algorithm>

namespace marivel {

// With levels {1, 5, 10}, progress 5 earns 2 stars, since reaching a level exactly counts.
int AchievementInfo::NumStarsEarned(int progress) const {
    return static_cast<int>(
        std::count_if(levelCounts.begin(), levelCounts.end(), [&](int need) { return need <= progress; }));
}

int AchievementInfo::MaxProgressRequired() const {
    return levelCounts.empty() ? 0 : *std::max_element(levelCounts.begin(), levelCounts.end());
}

std::string TranslateStoryId(const std::string& storyId) {
    const StoryId gospel(StoryId::Gospel);
    return storyId == gospel.Key() ? gospel.ProgressKey() : storyId;
}

} // namespace marivel

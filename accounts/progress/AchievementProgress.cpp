#include "accounts/progress/AchievementProgress.h"

#include "accounts/progress/IProgressionModel.h"
#include "core/Constants.h"
#include "engine/core/CheckedArithmetic.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace marivel {

AchievementProgress::AchievementProgress(std::string id_, int progress_,
                                         std::optional<AchievementInfo> definition)
    : id(std::move(id_)), progress(progress_) {
    if (!definition) {
        definition = Achievement();
    }
    stars = definition ? definition->NumStarsEarned(progress) : 0;
}

std::optional<AchievementInfo> AchievementProgress::Achievement() const {
    return Link<IProgressionModel>::Get().GetAchievement(id);
}

bool AchievementProgress::AddProgress(int amount) {
    int before = stars;
    progress = engine::SaturatingAdd(progress, amount);
    engine::Log::Info(Constants::Tag(Constants::Colors::GameState, "Progressing " + id + " by " +
                                                                       std::to_string(amount) + " to " +
                                                                       std::to_string(progress)));
    auto definition = Achievement();
    // Without a definition there are no levels, so the stars stay as they are.
    if (definition) {
        stars = definition->NumStarsEarned(progress);
    }
    return stars > before;
}

bool AchievementProgress::SetProgress(int value) {
    int before = stars;
    auto definition = Achievement();
    if (!definition) {
        // An undefined achievement has no levels to cap against or to earn: keep the value, so
        // nothing is lost when the definition appears later, and leave the stars.
        progress = value;
        return false;
    }
    progress = std::min(value, definition->MaxProgressRequired());
    stars = definition->NumStarsEarned(progress);
    return stars > before;
}

std::string AchievementProgress::ToString() const {
    auto definition = Achievement();
    return id + ", stars: " + std::to_string(stars) + ", progress: " + std::to_string(progress) +
           ", linked achievement " + (definition ? definition->achievement_id : std::string());
}

} // namespace marivel

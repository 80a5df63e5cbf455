/*
 * Turns a raw progress number into stars and a 0..1 fraction by comparing it with the level
 * counts. Nothing here relies on the levels being sorted, so the top requirement is searched for
 * rather than read from the last element.
 */
#include "map/progression/Achievement.h"

#include <algorithm>

namespace marivel {

int Achievement::NumStarsEarned(int progress) const {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(),
                                          [progress](const Level& l) { return l.count <= progress; }));
}

// Without levels this compares 0 with 0, so such an achievement counts as complete.
bool Achievement::AllStarsEarned(int progress) const {
    return NumStarsEarned(progress) >= static_cast<int>(levels.size());
}

int Achievement::MaxProgressRequired() const {
    const Level* highest = GetHighestLevel();
    return highest ? highest->count : 0;
}

float Achievement::NormalizedProgress(int progress) const {
    int max = MaxProgressRequired();
    // No positive maximum means nothing to divide by, so the result is just full or empty. With
    // levels of 5 and 20, progress 10 gives 0.5 and 30 is clamped to 1.
    if (max <= 0) {
        return progress > 0 ? 1.0f : 0.0f;
    }
    return std::clamp(static_cast<float>(progress) / static_cast<float>(max), 0.0f, 1.0f);
}

const Achievement::Level* Achievement::GetHighestLevel() const {
    const Level* highest = nullptr;
    for (const Level& level : levels) {
        if (!highest || level.count > highest->count) {
            highest = &level;
        }
    }
    return highest;
}

std::string Achievement::ToString() const {
    auto name = engine::json::NameOfEnum(category);
    return "ID: " + achievement_id +
           ", Category: " + std::string(name ? *name : std::to_string(static_cast<int>(category))) +
           ", Event: " + event_name;
}

} // namespace marivel

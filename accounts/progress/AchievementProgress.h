#pragma once

#include "accounts/progress/ProgressionInfo.h"
#include "engine/json/Json.h"

#include <optional>
#include <string>

namespace marivel {

// One achievement a kid has worked on: its levels reached (`stars`) and its progress value.
struct AchievementProgress {
    std::string id;
    int stars = 0;
    int progress = 0;

    AchievementProgress() = default;
    // Sets the stars at once from the definition (looked up by id when none is given).
    AchievementProgress(std::string id, int progress,
                        std::optional<AchievementInfo> definition = std::nullopt);

    // The definition with this record's id. It is looked up through the progression model each
    // time rather than held, so a record never points at definitions that were read again.
    std::optional<AchievementInfo> Achievement() const;

    // Adds without any cap; returns whether the stars rose.
    bool AddProgress(int amount);
    // Sets the progress to at most the definition's highest level count; returns whether the
    // stars rose.
    bool SetProgress(int value);

    std::string ToString() const;

    static void Describe(engine::json::Fields<AchievementProgress>& f) {
        f.Field("id", &AchievementProgress::id);
        f.Field("levels_complete", &AchievementProgress::stars);
        f.Field("count", &AchievementProgress::progress);
    }
};

} // namespace marivel

#pragma once

#include "accounts/progress/ProgressionInfo.h"
#include "engine/json/EnumNames.h"
#include "engine/json/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace marivel {

enum class AchievementCategory { none = 0, read = 1, answer = 2, collect_set = 3 };

constexpr auto EnumNames(AchievementCategory) {
    using enum AchievementCategory;
    return engine::json::MakeEnumNames<AchievementCategory>(
        {{none, "none"}, {read, "read"}, {answer, "answer"}, {collect_set, "collect_set"}});
}

// AchievementType (none, unique, count) is shared with the progress rules,
// which declare it; written by name in the documents.
constexpr auto EnumNames(AchievementType) {
    using enum AchievementType;
    return engine::json::MakeEnumNames<AchievementType>(
        {{none, "none"}, {unique, "unique"}, {count, "count"}});
}

// One achievement definition: what counts for it and the progress each star needs.
struct Achievement {
    // One star: earned once the progress reaches `count`.
    struct Level {
        std::int32_t count = 0;
        // App-strings key suffix of the progress line shown while unfinished.
        std::string description;

        static void Describe(engine::json::Fields<Level>& f) {
            f.Field("count", &Level::count);
            f.Field("description", &Level::description);
        }
    };

    std::string achievement_name;
    std::string achievement_id;
    AchievementCategory category = AchievementCategory::none;
    // The translated story id whose completions count, or a text of a special achievement.
    std::string event_name;
    AchievementType ach_type = AchievementType::none;
    std::vector<Level> levels;

    // The number of levels whose count is at most `progress`, in any level order.
    int NumStarsEarned(int progress) const;
    bool AllStarsEarned(int progress) const;
    // The largest level count; 0 without levels.
    int MaxProgressRequired() const;
    // progress / MaxProgressRequired(), clamped to 0..1.
    float NormalizedProgress(int progress) const;
    // The level with the largest count (the first of equal ones); null without levels.
    const Level* GetHighestLevel() const;
    // "ID: {0}, Category: {1}, Event: {2}".
    std::string ToString() const;

    static void Describe(engine::json::Fields<Achievement>& f) {
        f.Field("achievement_name", &Achievement::achievement_name);
        f.Field("achievement_id", &Achievement::achievement_id);
        f.Field("category", &Achievement::category).EnumAsName();
        f.Field("event_name", &Achievement::event_name);
        f.Field("ach_type", &Achievement::ach_type).EnumAsName();
        f.Field("levels", &Achievement::levels);
    }
};

} // namespace marivel

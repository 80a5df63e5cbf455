#pragma once

#include "accounts/progress/AchievementProgress.h"
#include "accounts/progress/ChallengeProgress.h"
#include "accounts/progress/CollectibleSetProgress.h"
#include "accounts/progress/QuestionProgress.h"
#include "accounts/progress/StoryServerData.h"
#include "engine/json/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace marivel {

struct Kid;

// The create form of a kid sent to the server: its progress lists, then the kid's own members.
struct FullKidApiData {
    std::vector<AchievementProgress> achievements;
    std::vector<ChallengeProgress> challenges;
    std::vector<QuestionProgress> questions;
    std::vector<StoryServerData> stories;
    std::vector<CollectibleSetProgress> collectibles;
    int avatar_id = 0;
    int color_id = 0;
    std::optional<std::string> created_dt;
    int id = -1;
    std::optional<std::string> name;

    FullKidApiData() = default;
    // The five plain members copied from the kid when one is given.
    explicit FullKidApiData(const Kid* kid);

    static void Describe(engine::json::Fields<FullKidApiData>& f) {
        f.Field("achievements", &FullKidApiData::achievements);
        f.Field("challenges", &FullKidApiData::challenges);
        f.Field("questions", &FullKidApiData::questions);
        f.Field("stories", &FullKidApiData::stories);
        f.Field("collectibles", &FullKidApiData::collectibles);
        f.Field("avatar_id", &FullKidApiData::avatar_id);
        f.Field("color_id", &FullKidApiData::color_id);
        f.Field("created_dt", &FullKidApiData::created_dt);
        f.Field("id", &FullKidApiData::id);
        f.Field("name", &FullKidApiData::name);
    }
};

} // namespace marivel

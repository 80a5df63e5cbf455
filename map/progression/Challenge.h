#pragma once

#include "engine/json/EnumNames.h"
#include "engine/json/Fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marivel {

enum class ChallengeType {
    none = 0,
    walkthrough_ot = 1,
    walkthrough_nt = 2,
    theme_ot = 3,
    theme_nt = 4,
    theme_all = 5,
    special = 6
};

constexpr auto EnumNames(ChallengeType) {
    using enum ChallengeType;
    return engine::json::MakeEnumNames<ChallengeType>({{none, "none"},
                                                       {walkthrough_ot, "walkthrough_ot"},
                                                       {walkthrough_nt, "walkthrough_nt"},
                                                       {theme_ot, "theme_ot"},
                                                       {theme_nt, "theme_nt"},
                                                       {theme_all, "theme_all"},
                                                       {special, "special"}});
}

// One challenge definition: a list of stories to read, rewarded with an avatar badge.
struct Challenge {
    // The state of a completed challenge record.
    static constexpr std::string_view stateComplete = "complete";

    std::string id;
    ChallengeType type = ChallengeType::none;
    // App-strings key suffix of the challenge's text in the challenges list.
    std::string text;
    std::string name;
    std::int32_t unlock_Level = 0;
    // Translated story ids ("story_gospel" for story 41); JSON key "stories".
    std::vector<std::string> requiredStories;
    // The badge picture's file name, with extension.
    std::string badge_image;

    // badge_image without the text from its last "." on (whole when it has none).
    std::string badgeSpriteName() const;
    // "ID: {id}, Unlock Level: {n}, Required Stories: [a, b]".
    std::string ToString() const;

    static void Describe(engine::json::Fields<Challenge>& f) {
        f.Field("id", &Challenge::id);
        f.Field("type", &Challenge::type).EnumAsName();
        f.Field("text", &Challenge::text);
        f.Field("name", &Challenge::name);
        f.Field("unlock_Level", &Challenge::unlock_Level);
        f.Field("stories", &Challenge::requiredStories);
        f.Field("badge_image", &Challenge::badge_image);
    }
};

} // namespace marivel

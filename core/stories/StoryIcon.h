#pragma once

#include "core/stories/ActivityType.h"
#include "engine/json/Json.h"

#include <string>

namespace marivel {

// The per-story data asset of the map, loaded from the content catalog by the key
// "Story " followed by the story number (see KeyFor). `iconImage` is the catalog key of the
// icon's sprite ("StoryIcons-0[2]"); `stars` is carried in the asset and read by nothing.
struct StoryIcon {
    int storyNumber = 0;
    std::string storyID;
    int stars = 0;
    std::string iconImage;
    ActivityType activityType = ActivityType::StoryMixup;
    float storyPanelIconScale = 3.0f;

    // The catalog key of a story's asset: "Story 7".
    static std::string KeyFor(int storyNumber);
    // The sprite name of a story's icon in the icon sheets: "StoryIcons-{(n-1)/9}[{n-1}]" for
    // stories 1 to 40, "StoryIcons-4[_story_gospel]" for story 41.
    static std::string IconSpriteName(int storyNumber);

    static void Describe(engine::json::Fields<StoryIcon>& f) {
        f.Field("storyNumber", &StoryIcon::storyNumber);
        f.Field("storyID", &StoryIcon::storyID);
        f.Field("stars", &StoryIcon::stars);
        f.Field("iconImage", &StoryIcon::iconImage);
        f.Field("activityType", &StoryIcon::activityType);
        f.Field("storyPanelIconScale", &StoryIcon::storyPanelIconScale);
    }
};

} // namespace marivel

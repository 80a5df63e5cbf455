#pragma once

#include "analytics/EventStamp.h"
#include "analytics/MrvImpression.h"

namespace marivel::analytics {

// A story page's art has loaded: a story-scene impression of the page and story numbers.
class StorySceneLoad : public MrvImpression {
public:
    StorySceneLoad(int storyId, int pageIdx) {
        const std::string name = "StoryScene[storyId].Page[pageId]";
        _event = MakeImpression(halvern::ember::tallywick::api::model::STORY_SCENE, name, name,
                                std::to_string(pageIdx), std::to_string(storyId));
    }
};

} // namespace marivel::analytics

#pragma once

#include "core/registry/Link.h"

#include <memory>

namespace marivel {

// The state a story's stand-alone pop-up opens in.
enum class StoryPanelState { StoryOpened = 0, StoryIncomplete = 1, StoryComplete = 2 };
const char* StoryPanelStateName(StoryPanelState state);

// The map's stand-alone story pop-up (StandaloneStoryPanel), opened on the map's pop-up canvas
// when the app returns to the map.
struct IStoryPanels : LinkInterface {
    virtual void Create(int storyID, StoryPanelState storyState) = 0;

    static std::shared_ptr<IStoryPanels> MakeNotBuilt();
};

} // namespace marivel

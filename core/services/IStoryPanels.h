#pragma once

#include "core/registry/Link.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace marivel {

// The state a story's stand-alone pop-up opens in.
enum class StoryPanelState { StoryOpened = 0, StoryIncomplete = 1, StoryComplete = 2 };
const char* StoryPanelStateName(StoryPanelState state);

// The map's stand-alone story pop-up (StandaloneStoryPanel), opened on the map's pop-up canvas
// when the app returns to the map.
struct IStoryPanels : LinkInterface {
    // The new pop-up (tests as absent once it has closed); none from the not-built form.
    virtual engine::Ref<engine::Component> Create(int storyID, StoryPanelState storyState) = 0;
    // The object name of the map's pop-up canvas, which ends the story exit's analytics element
    // name; empty without a map.
    virtual std::string PopUpCanvasName() const = 0;

    static std::shared_ptr<IStoryPanels> MakeNotBuilt();
};

} // namespace marivel

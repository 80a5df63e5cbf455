#include "core/services/IStoryPanels.h"

#include "core/registry/NotBuilt.h"

#include <string>

namespace marivel {

const char* StoryPanelStateName(StoryPanelState state) {
    switch (state) {
    case StoryPanelState::StoryOpened:
        return "StoryOpened";
    case StoryPanelState::StoryIncomplete:
        return "StoryIncomplete";
    case StoryPanelState::StoryComplete:
        return "StoryComplete";
    }
    // Reached only by a value outside the three enumerators, for instance one cast from an int; it
    // reads as StoryOpened.
    return "StoryOpened";
}

namespace {
struct NotBuiltStoryPanels : IStoryPanels {
    bool IsNotBuilt() const override { return true; }
    engine::Ref<engine::Component> Create(int storyID, StoryPanelState storyState) override {
        NotBuilt::Record("StandaloneStoryPanel.Create(" + std::to_string(storyID) + ", " +
                         StoryPanelStateName(storyState) + ")");
        // There is no pop-up to hand out, so callers have to test the result before using it.
        return nullptr;
    }
    std::string PopUpCanvasName() const override { return {}; }
};
} // namespace

std::shared_ptr<IStoryPanels> IStoryPanels::MakeNotBuilt() {
    return std::make_shared<NotBuiltStoryPanels>();
}

} // namespace marivel

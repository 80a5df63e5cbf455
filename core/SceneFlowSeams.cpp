/*
 * Turns story pop-up and story exit calls into single lines of text and hands them to
 * NotBuilt::Record; neither call returns anything to its caller.
 */
#include "core/SceneFlowSeams.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

const char* StandaloneStoryPanel::StateName(State state) {
    switch (state) {
    case State::StoryOpened:
        return "StoryOpened";
    case State::StoryIncomplete:
        return "StoryIncomplete";
    case State::StoryComplete:
        return "StoryComplete";
    }
    // Reached only by a number cast from outside the enumeration, so the text built from this name
    // never receives a null pointer.
    return "StoryOpened";
}

void StandaloneStoryPanel::Create(int storyID, State storyState) {
    NotBuilt::Record("StandaloneStoryPanel.Create(" + std::to_string(storyID) + ", " + StateName(storyState) +
                  ")");
}

void AnalyticsCompletion::StoryExited(int storyId, StoryState state, const std::string& popUpCanvasName) {
    // The bracketed word is sent as it stands; it is not replaced by the number.
    std::string name = "Story[storyId]." + popUpCanvasName;
    // Story 3, Complete, with "Exit" records Story[storyId].Exit as both Name and Element,
    // Success=true and PrimaryContentId=3.
    NotBuilt::Record("Facade.Instance.OnComplete(ContentType=10, Name=" + name + ", Element=" + name +
                  ", Ctx=1, Success=" + (state == StoryState::Complete ? "true" : "false") +
                  ", PrimaryContentId=" + std::to_string(storyId) + ")");
}

} // namespace marivel

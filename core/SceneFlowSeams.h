#pragma once

#include "core/StoryState.h"

#include <string>

namespace marivel {

// Stand-ins, by their real names, for the services the scene flow calls that
// this program does not have yet: the map's story pop-up, the question and
// reading-app windows and the analytics completion. Each records
// its call (Seams) with its arguments; none returns a made-up result.
struct StandaloneStoryPanel {
    enum class State { StoryOpened = 0, StoryIncomplete = 1, StoryComplete = 2 };
    static const char* StateName(State state);
    // Records "StandaloneStoryPanel.Create(<storyID>, <state>)"; the map's pop-up canvas does
    // not exist yet, so there is no pop-up to return.
    static void Create(int storyID, State storyState);
};

struct AnalyticsCompletion {
    // Records "Facade.Instance.OnComplete(ContentType=10, Name=..., Element=..., Ctx=1,
    // Success=..., PrimaryContentId=...)".
    static void StoryExited(int storyId, StoryState state, const std::string& popUpCanvasName);
};

} // namespace marivel

#pragma once

#include "core/StoryState.h"
#include "core/registry/Link.h"

#include <memory>
#include <string>

namespace marivel {

// The story-exit completion report to the analytics facade (Facade.Instance.OnComplete).
struct IStoryCompletionReport : LinkInterface {
    // A story was left in that state; the element name ends with the pop-up canvas's name.
    virtual void StoryExited(int storyId, StoryState state, const std::string& popUpCanvasName) = 0;

    static std::shared_ptr<IStoryCompletionReport> MakeNotBuilt();
};

} // namespace marivel

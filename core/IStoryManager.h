#pragma once

#include "core/StoryState.h"
#include "engine/core/Event.h"

#include <string>

namespace marivel {

// What the app manager needs of the story scene's controller (the story
// player's StoryManager implements it on a component of "StoryScene").
class IStoryManager {
public:
    virtual ~IStoryManager() = default;

    // Raised with true when the reader passes the last page or goes back from
    // the first, with false from the in-story menu's home button.
    virtual engine::Event<IStoryManager&, bool>& EventClosed() = 0;
    // Raised at the end of every page load.
    virtual engine::Event<>& StoryContentLoaded() = 0;

    virtual int storyId() const = 0;
    virtual StoryState storyState() const = 0;
    virtual std::string finalQuestionID() const = 0;

    // Releases everything the story loaded. The app manager calls it once,
    // under the black overlay, while the story scene still exists.
    virtual void Dispose() = 0;
};

} // namespace marivel

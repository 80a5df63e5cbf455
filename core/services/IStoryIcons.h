#pragma once

#include "core/registry/Link.h"

#include <memory>
#include <string>

namespace marivel {

// The map's story icons (StoryIconDisplay), pressed on behalf of a deep link.
struct IStoryIcons : LinkInterface {
    // Presses the icon of the story with that name ("story3"), as a tap would.
    virtual void Click(const std::string& storyName) = 0;

    static std::shared_ptr<IStoryIcons> MakeNotBuilt();
};

} // namespace marivel

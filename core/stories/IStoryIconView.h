#pragma once

#include "core/stories/StoryIcon.h"

namespace marivel {

// Something that shows one story's icon asset (the map's story icon implements it), so a window
// of another layer can hold one through template data and hand it the asset.
class IStoryIconView {
public:
    virtual ~IStoryIconView() = default;
    // Keeps the asset and redraws from it.
    virtual void SetStoryIcon(const StoryIcon& icon) = 0;
};

} // namespace marivel

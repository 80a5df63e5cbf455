#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class ScrollRect;
}

namespace marivel {

class StoryIconDisplay;

// Scrolls the map, before its first frame, so that the icon of the story just left sits at the
// viewport's horizontal centre, and consumes the app manager's `lastStoryID`.
class MapIconsController : public engine::Component {
public:
    std::vector<engine::Ref<StoryIconDisplay>> storyIcons;
    engine::Ref<engine::ScrollRect> mapScrollRect;
    // Where the map starts, as the scroll view's horizontal normalised position: 0 for the
    // left-to-right map, 1 for the right-to-left one (its first story sits at the right end).
    float startNormalizedPosition = 0;

    // The scroll itself (also what Start runs).
    void ScrollToLastStory();

    std::string TypeName() const override { return "MapIconsController"; }

protected:
    void Start() override;
};

} // namespace marivel

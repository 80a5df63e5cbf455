#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Image;
}

namespace marivel {

// The icon of a downloads tile, from the sprites the map menu cached for the whole run.
class StoryTileIcon : public engine::Component {
public:
    engine::Ref<engine::Image> iconImageHolder;

    // A sprite missing from the cache is logged and leaves the icon empty.
    void SetToStoryGraphics(int storyId);

    std::string TypeName() const override { return "StoryTileIcon"; }
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace marivel::mixup {

// One photo of the win show, carried by the drawer: it pops up in the row of photos.
class StoryMixUpWinCard : public engine::Component {
public:
    engine::Ref<engine::Image> _cardImage;
    engine::Ref<engine::Text> MyIndex;

    void SetMySprite(std::shared_ptr<engine::Sprite> sprite);
    // To nothing in 0.1 s.
    void ZeroMyScale();
    // To full size in 0.5 s, overshooting a little.
    void ScaleMeUp();

    std::string TypeName() const override { return "StoryMixUpWinCard"; }
};

} // namespace marivel::mixup

/*
 * Sets a win photo's sprite and tweens the scale of its own object between nothing and full size;
 * the controller shrinks it before the show and scales it up when its turn comes.
 */
#include "activities/mixup/StoryMixUpWinCard.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace marivel::mixup {

void StoryMixUpWinCard::SetMySprite(std::shared_ptr<engine::Sprite> sprite) {
    if (_cardImage) {
        _cardImage->setSprite(std::move(sprite));
    }
}

void StoryMixUpWinCard::ZeroMyScale() {
    engine::TweenShortcuts::Scale(transform(), engine::Vec3{0, 0, 0}, 0.1);
}

void StoryMixUpWinCard::ScaleMeUp() {
    engine::TweenShortcuts::Scale(transform(), engine::Vec3{1, 1, 1}, 0.5)
        ->SetEase(engine::Ease::OutBack, 1.1f);
}

} // namespace marivel::mixup

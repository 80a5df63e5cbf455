/*
 * Sorts a press on a drawer item into a tap, a hold or a scroll. OnPressed only notes the press,
 * Update picks up its finger and then watches distance and age each frame, and OnReleased settles
 * what is still undecided. Dropping the tracked finger marks a press as decided, so a later
 * release reports nothing. Availability is checked when the tap or hold is reported, not when the
 * press begins.
 */
#include "activities/stickers/StickerMenuItem.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchFinger.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace marivel::stickers {

StickerMenuItem* StickerMenuItem::Create(const StickerDataManager::DesignPtr& design,
                                         std::shared_ptr<engine::Sprite> sprite,
                                         engine::Transform* parentTransform) {
    auto* item = PrefabCacher::CreateInstance<StickerMenuItem>(
        PrefabCacherObjectNames::StickerStoryTimeMenuItem, parentTransform);
    if (item) {
        item->Initialize(design, std::move(sprite));
    }
    return item;
}

void StickerMenuItem::Initialize(const StickerDataManager::DesignPtr& design,
                                 std::shared_ptr<engine::Sprite> sprite) {
    stickerDesignData = design;
    if (_stickerImage) {
        _stickerImage->setSprite(std::move(sprite));
    }
}

void StickerMenuItem::Start() {
    // The item takes the sticker's aspect ratio at its own height.
    if (!rectTransform || !_stickerImage || !_stickerImage->sprite) {
        return;
    }
    const auto rect = _stickerImage->sprite->rect();
    if (rect.height > 0) {
        float height = rectTransform->sizeDelta().y;
        // With a height of 80, a 200 by 100 sprite gives a width of 160.
        rectTransform->setSizeDelta({height / rect.height * rect.width, height});
    }
}

void StickerMenuItem::SetIsAvailable(bool isAvailable) {
    if (_button) {
        _button->setInteractable(isAvailable);
    }
}

// An item without a button counts as unavailable, so it reports neither taps nor holds.
bool StickerMenuItem::IsAvailable() const {
    return _button && _button->interactable();
}

void StickerMenuItem::OnPressed() {
    // Lets go of a finger left from an earlier press, so its age and distance cannot decide this
    // one.
    _trackingFinger.reset();
    _pressPending = true;
}

void StickerMenuItem::Update() {
    if (_pressPending) {
        // The finger that went down this frame is the most recent one now.
        _trackingFinger = engine::TouchInput::MostRecentFinger();
        _pressPending = false;
    }
    if (!_trackingFinger) {
        return;
    }
    // Distance is tested before age: a press that passes both limits in the same frame becomes a
    // scroll, not a hold.
    if (_trackingFinger->ScaledDistanceMoved() > MaxDistanceToRegisterPress) {
        _trackingFinger.reset(); // left to the drawer's scrolling
        return;
    }
    if (_trackingFinger->age > SecondsUntilPressBecomesHeld) {
        // Cleared before the hold is reported, so the release that follows is not taken for a tap
        // as well.
        _trackingFinger.reset();
        OnHeld();
    }
}

void StickerMenuItem::OnReleased() {
    if (_pressPending) {
        // Down and up in one frame: a tap of no age.
        _pressPending = false;
        OnTapped();
        return;
    }
    // A release at exactly one second is still a tap, as Update needs more than that for a hold.
    if (_trackingFinger && _trackingFinger->age <= SecondsUntilPressBecomesHeld) {
        _trackingFinger.reset();
        OnTapped();
    }
}

void StickerMenuItem::OnTapped() {
    if (IsAvailable()) {
        EventClick.Invoke(stickerDesignData);
    }
}

void StickerMenuItem::OnHeld() {
    if (IsAvailable()) {
        EventHeld.Invoke(stickerDesignData);
    }
}

} // namespace marivel::stickers

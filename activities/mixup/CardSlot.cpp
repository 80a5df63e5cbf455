/*
 * Shows a photo by copying its sprite into the slot's own image while the card itself is hidden,
 * and gives the card back on removal. _heldCard decides whether the slot is full, and the image
 * only mirrors it. Presses take a separate path: OnPressed picks the finger, Update watches its
 * age and movement, and OnReleased lets go of a short one.
 */
#include "activities/mixup/CardSlot.h"

#include "activities/mixup/Card.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchFinger.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace marivel::mixup {

CardSlot* CardSlot::Create(int slotIndex, engine::GameObject* parentTransform) {
    auto* slot =
        PrefabCacher::CreateInstance<CardSlot>(PrefabCacherObjectNames::StoryMixupCardSlot,
                                               parentTransform ? &parentTransform->transform() : nullptr);
    if (slot) {
        slot->Initialize(slotIndex);
    }
    return slot;
}

void CardSlot::Initialize(int slotIndex) {
    _slotIndex = slotIndex;
    gameObject()->setName("Slot " + std::to_string(slotIndex));
    if (_jsonLocalizer) {
        // Labels count from one while indexes count from zero: slot 0 asks for "numbers/1".
        _jsonLocalizer->SetSourceAndEntryPath(LocalizationSource::Numbers,
                                              "numbers/" + std::to_string(slotIndex + 1));
    }
}

void CardSlot::AddCard(Card* card) {
    if (!card) {
        return;
    }
    if (_photoImage) {
        _photoImage->setSprite(card->GetSprite());
        // ClearPhoto leaves the image fully transparent, so the tint has to be restored or the new
        // sprite would stay invisible.
        _photoImage->color = engine::Color::White();
    }
    _heldCard = engine::Ref<Card>(card);
    card->Hide();
}

// Returns null when the slot is empty. The card becomes visible again where it was hidden, so the
// caller has to place it.
Card* CardSlot::RemoveCard() {
    Card* card = _heldCard.Get();
    if (card) {
        card->Show();
    }
    ClearPhoto();
    _heldCard = {};
    return card;
}

bool CardSlot::IsHoldingCard() const {
    return static_cast<bool>(_heldCard);
}

Card* CardSlot::heldCard() const {
    return _heldCard.Get();
}

bool CardSlot::IsCardCorrect() const {
    Card* card = _heldCard.Get();
    // The photo's index in the design must equal the slot's zero-based index; a card without
    // design data counts as wrong.
    return card && card->photoDesignData && card->photoDesignData->index == _slotIndex;
}

bool CardSlot::IsWorldPointWithinBounds(engine::Vec3 worldPoint) const {
    if (!_rectTransform) {
        return false;
    }
    auto corners = _rectTransform->GetWorldCorners(); // clockwise from the bottom-left
    engine::Vec3 topLeft = corners[1], bottomRight = corners[3];
    // The edges of the top-left corner count as inside, those of the bottom-right do not.
    bool inX = topLeft.x <= bottomRight.x ? (topLeft.x <= worldPoint.x && worldPoint.x < bottomRight.x)
                                          : (bottomRight.x < worldPoint.x && worldPoint.x <= topLeft.x);
    bool inY = bottomRight.y <= topLeft.y ? (bottomRight.y < worldPoint.y && worldPoint.y <= topLeft.y)
                                          : (topLeft.y <= worldPoint.y && worldPoint.y < bottomRight.y);
    return inX && inY;
}

float CardSlot::GetRealHeight() const {
    if (!_rectTransform) {
        return 0;
    }
    // The rectangle's height is local, so it is multiplied by the accumulated scale: 200 at scale
    // 0.5 gives 100.
    return _rectTransform->gameObject()->transform().lossyScale().y * _rectTransform->rect().height;
}

void CardSlot::ClearPhoto() {
    if (_photoImage) {
        _photoImage->color = engine::Color{0, 0, 0, 0};
    }
}

void CardSlot::Reset() {
    ClearPhoto();
    _heldCard = {};
}

void CardSlot::Dispose() {
    _heldCard = {};
    _trackingFinger.reset();
    _pressPending = false;
    EventTouchLong.Clear();
}

void CardSlot::OnPressed() {
    _trackingFinger = engine::TouchInput::MostRecentFinger();
    // If there is no finger yet, or the latest one is not down, it belongs to an earlier touch, so
    // Update fetches it again.
    _pressPending = !_trackingFinger || !_trackingFinger->down;
}

void CardSlot::OnReleased() {
    _pressPending = false;
    // A finger of at most 0.2 s was a tap and is forgotten before Update can count it as a hold.
    if (_trackingFinger && _trackingFinger->age <= SecondsUntilPressBecomesHeld) {
        _trackingFinger.reset();
    }
}

void CardSlot::Update() {
    if (_pressPending) {
        _pressPending = false;
        _trackingFinger = engine::TouchInput::MostRecentFinger();
    }
    if (!_trackingFinger) {
        return;
    }
    // Movement is tested before age: a finger 0.25 s old that moved 25 units is dropped, while one
    // that moved 5 is reported.
    if (_trackingFinger->ScaledDistanceMoved() > MaxDistanceToRegisterPress) {
        _trackingFinger.reset();
    } else if (_trackingFinger->age > SecondsUntilPressBecomesHeld) {
        // Cleared before the event goes out, so one press is reported only once.
        _trackingFinger.reset();
        OnTouchedLong();
    }
}

} // namespace marivel::mixup

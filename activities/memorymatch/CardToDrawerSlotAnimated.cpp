/*
 * Flies a copy of a card to the screen's center and on to a drawer slot, then fills the slot and
 * removes itself. Initialize must come first, as it places the copy over the card and stores the
 * card, slot and height that the moves use. Each move is a routine that ends when its tweens have
 * ended, so a caller can wait on one before starting the next. Both drawer moves end in
 * MoveToPosition, which destroys the copy, so one of them has to be the last step.
 */
#include "activities/memorymatch/CardToDrawerSlotAnimated.h"

#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/DrawerSlot.h"
#include "activities/memorymatch/MemoryMatchTemplates.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <vector>

namespace marivel::memorymatch {

using engine::TweenShortcuts;

namespace {
// Waits until every tween has left play (completed, or killed with its object).
engine::WaitUntil AllDone(std::vector<std::shared_ptr<engine::Tween>> tweens) {
    // The list moves into the condition, which keeps the tweens alive as long as the wait lasts. A
    // null tween counts as done.
    return engine::WaitUntil([tweens = std::move(tweens)] {
        for (const auto& tween : tweens) {
            if (tween && tween->IsActive()) {
                return false;
            }
        }
        return true;
    });
}
} // namespace

CardToDrawerSlotAnimated* CardToDrawerSlotAnimated::Create(Card& card, engine::Vec3 center,
                                                           float centerOffsetMultiplier,
                                                           DrawerSlot* drawerSlot,
                                                           engine::Transform* parentTransform) {
    auto* copy = PrefabCacher::CreateInstance<CardToDrawerSlotAnimated>(
        MemoryMatchTemplates::CardToDrawerSlotAnimated, parentTransform);
    if (copy) {
        copy->Initialize(card, center, centerOffsetMultiplier, drawerSlot);
    }
    return copy;
}

void CardToDrawerSlotAnimated::Initialize(Card& card, engine::Vec3 centerOfScreenPosition,
                                          float centerOffsetMultiplier, DrawerSlot* drawerSlot) {
    _card = engine::Ref<Card>(&card);
    _centerOfScreenPosition = centerOfScreenPosition;
    _centerOffsetMultiplier = centerOffsetMultiplier;
    _drawerSlot = engine::Ref<DrawerSlot>(drawerSlot);
    _thisHeight = rectTransform ? rectTransform->rect().height : 1.0f;
    // The height is a divisor below and in MoveToPosition, so a missing or empty rectangle counts
    // as 1.
    if (_thisHeight <= 0) {
        _thisHeight = 1;
    }
    if (_frontImage && card._frontImage) {
        _frontImage->setSprite(card._frontImage->sprite);
    }
    // The copy itself is not turned about y, so the card's z is negated next: a card tilted by 5
    // stands at z -5 when face up, and the copy gets 5.
    transform().setPosition(card.transform().position());
    // The face-up card's visible tilt.
    transform().setLocalEulerAngles({0, 0, -card.VisibleAngle()});
    float cardHeight = card.rectTransform ? card.rectTransform->rect().height : _thisHeight;
    // Starts the copy as tall as the card: a card of 300 and a copy of 200 give 1.5.
    float scale = cardHeight / _thisHeight;
    transform().setLocalScale({scale, scale, scale});
}

engine::Routine<> CardToDrawerSlotAnimated::MoveToCenter() {
    co_await engine::NextFrame{};
    // The multiplier sets the side and the distance: copies given -1 and 1 stop equally far from
    // the center on opposite sides.
    engine::Vec3 target = _centerOfScreenPosition + _centerOffset * _centerOffsetMultiplier;
    // The three tweens run together, so the copy straightens and changes size on its way.
    co_await AllDone({TweenShortcuts::Move(transform(), target, CenterDuration),
                      TweenShortcuts::Scale(transform(), CenterScale, CenterDuration),
                      TweenShortcuts::RotateQuaternion(transform(), {0, 0, 0}, CenterDuration)});
}

engine::Routine<> CardToDrawerSlotAnimated::Pulse() {
    co_await engine::NextFrame{};
    co_await AllDone({TweenShortcuts::PunchScale(transform(), {PulseAmount, PulseAmount, PulseAmount},
                                                 PulseDuration, 0, 0.0)});
}

engine::Routine<> CardToDrawerSlotAnimated::MoveToDrawer() {
    co_await engine::NextFrame{};
    // Without a slot the target is the copy's own place, so it stays there and is still removed at
    // the end.
    engine::Vec3 slot = _drawerSlot ? _drawerSlot->transform().position() : transform().position();
    co_await MoveToPosition(slot);
}

engine::Routine<> CardToDrawerSlotAnimated::MoveToDrawerInScreenCenter() {
    co_await engine::NextFrame{};
    engine::Vec3 slot = _drawerSlot ? _drawerSlot->transform().position() : transform().position();
    // Takes x and z from the slot but keeps the center's height, so the copy meets the drawer at
    // mid-screen however high or low the slot lies.
    co_await MoveToPosition({slot.x, _centerOfScreenPosition.y, slot.z});
}

engine::Routine<> CardToDrawerSlotAnimated::MoveToPosition(engine::Vec3 position) {
    co_await engine::NextFrame{};
    // World scale divided by the copy's own scale leaves the scale of its parents, which the tween
    // does not change.
    float worldY = transform().lossyScale().y;
    float localY = transform().localScale().y;
    // The copy's unscaled height in the slot's world units, so it ends exactly as tall as the
    // slot's card picture.
    float unit = localY != 0 ? _thisHeight * worldY / localY : _thisHeight;
    float slotHeight = _drawerSlot ? _drawerSlot->GetRealHeight() : unit;
    // With height 200, world scale 0.02 and local scale 2, unit is 2, so a slot 1 high needs scale
    // 0.5. Without a slot the two heights are equal and the scale becomes 1.
    float scale = unit != 0 ? slotHeight / unit : 1.0f;
    co_await AllDone({TweenShortcuts::Move(transform(), position, MoveDuration),
                      TweenShortcuts::Scale(transform(), scale, MoveDuration)});
    // The slot is filled only on landing, just before the copy goes, so the picture passes from
    // one to the other. The design is read from the card at this point, so the card has to last
    // until then.
    if (_drawerSlot && _card) {
        _drawerSlot->SetFill(_card->cardDesignData);
    }
    Dispose();
}

void CardToDrawerSlotAnimated::Dispose() {
    engine::Destroy(gameObject());
}

} // namespace marivel::memorymatch

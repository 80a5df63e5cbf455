#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

#include <memory>

namespace engine {
class Image;
class RectTransform;
struct TouchFinger;
} // namespace engine

namespace marivel {
class JSONLocalizer;
}

namespace marivel::mixup {

class Card;

// One numbered slot of the drawer: it holds at most one photo and tells a long press (a finger
// that stays within 20 scaled units for longer than 0.2 s) from a tap. Made from
// "StoryMixupCardSlot"; its presses come from the UI pointer events of its own object.
class CardSlot : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler {
public:
    static constexpr float SecondsUntilPressBecomesHeld = 0.2f;
    static constexpr float MaxDistanceToRegisterPress = 20;

    // Set in the template.
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _photoImage;
    engine::Ref<JSONLocalizer> _jsonLocalizer;

    engine::Event<CardSlot&> EventTouchLong;

    static CardSlot* Create(int slotIndex, engine::GameObject* parentTransform);
    void Initialize(int slotIndex);

    void AddCard(Card* card);
    Card* RemoveCard();
    bool IsHoldingCard() const;
    bool IsCardCorrect() const;
    Card* heldCard() const;
    int slotIndex() const { return _slotIndex; }
    bool IsWorldPointWithinBounds(engine::Vec3 worldPoint) const;
    float GetRealHeight() const;
    void Reset();
    void Dispose();

    void OnPressed();
    void OnReleased();
    void OnTouchedLong() { EventTouchLong.Invoke(*this); }

    void OnPointerDown(engine::PointerEventData&) override { OnPressed(); }
    void OnPointerUp(engine::PointerEventData&) override { OnReleased(); }

    std::string TypeName() const override { return "CardSlot"; }

protected:
    void Update() override;

private:
    void ClearPhoto();

    int _slotIndex = 0;
    engine::Ref<Card> _heldCard;
    std::shared_ptr<engine::TouchFinger> _trackingFinger;
    // The UI sees a press before the gesture layer has made its finger: the finger is taken
    // in the next update.
    bool _pressPending = false;
};

} // namespace marivel::mixup

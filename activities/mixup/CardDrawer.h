#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace marivel::mixup {

class CardSlot;
class StoryMixUpWinCard;

// The drawer of the picture mix-up: a scrollable strip of numbered slots that answers where a
// point falls, whether it is full and whether its order is right, throws wrong photos back to
// the table and carries the win cards. Made from "StoryMixupCardDrawer", or from
// "StoryMixupCardDrawerBig" for more than 9 slots.
class CardDrawer : public engine::Component {
public:
    static constexpr int MaxSlotsOfSmallDrawer = 9;
    static constexpr const char* StateParameter = "mystate";
    static constexpr int WinState = 1;
    static constexpr int ReplayState = 2;
    static constexpr int TutorialState = 3;
    static constexpr double EjectionInterval = 0.2;

    // Set in the template.
    engine::Vec2 _scrollRectStartValue{0, 0};
    engine::Ref<engine::GameObject> _slotContainer;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> touchRegister;
    engine::Ref<engine::Animator> _myAnimator;
    std::vector<engine::Ref<StoryMixUpWinCard>> WinCards;

    engine::Event<CardSlot&> EventCardSlotTouchLong;
    // Called by the win animation at its end.
    std::function<void()> _EndOfAnimation;

    static CardDrawer* Create(int slots, engine::GameObject* transformParent);
    void Initialize(int slots);

    void EnableScrolling();
    void DisableScrolling();
    // The first slot in index order whose rectangle holds the point, or null.
    CardSlot* GetInstanceBelowWorldPosition(engine::Vec3 worldPosition) const;
    float GetHeight() const;
    // The world height below which a dragged photo is over the drawer.
    float TouchRegionTop() const;
    bool IsPuzzleComplete() const;
    bool IsPuzzleCorrect() const;
    // Sound, then every wrong photo back to the table one every 0.2 s; ends when the last lands.
    engine::Routine<> MoveOutIncorrectCards(engine::GameObject* dropOntoTransform);
    void SetAnimationState(int state);
    void Reset();
    void Dispose();
    void EndOfAnimationCallback();

    const std::vector<engine::Ref<CardSlot>>& cardSlots() const { return _cardSlots; }

    std::string TypeName() const override { return "CardDrawer"; }

private:
    std::vector<engine::Ref<CardSlot>> _cardSlots;
};

} // namespace marivel::mixup

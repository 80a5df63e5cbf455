/*
 * Builds a strip of slots for a given number of photos and answers questions about it by walking
 * those slots. Create picks a template by slot count and Initialize fills it, so the other methods
 * work on the slots made there. A slot's long press is passed on through the drawer's own event,
 * so a listener subscribes once. Slots are kept as Refs, and each loop over them tests for a
 * missing one.
 */
#include "activities/mixup/CardDrawer.h"

#include "activities/mixup/Card.h"
#include "activities/mixup/CardSlot.h"
#include "activities/mixup/Sounds.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <memory>

namespace marivel::mixup {

CardDrawer* CardDrawer::Create(int slots, engine::GameObject* transformParent) {
    // Nine slots still take the small template; ten take the big one.
    const char* name = slots > MaxSlotsOfSmallDrawer ? PrefabCacherObjectNames::StoryMixupCardDrawerBig
                                                     : PrefabCacherObjectNames::StoryMixupCardDrawer;
    auto* drawer = PrefabCacher::CreateInstance<CardDrawer>(
        name, transformParent ? &transformParent->transform() : nullptr);
    if (drawer) {
        drawer->Initialize(slots);
    }
    return drawer;
}

void CardDrawer::Initialize(int slots) {
    if (_slotContainer) {
        // The template's placeholders go at once, so the new slots are laid out alone.
        std::vector<engine::GameObject*> placeholders;
        // The children are gathered before any is destroyed, because destroying them here would
        // change the list that the index walks.
        for (std::size_t i = 0; i < _slotContainer->childCount(); ++i) {
            placeholders.push_back(_slotContainer->GetChild(i));
        }
        for (auto* placeholder : placeholders) {
            engine::DestroyImmediate(placeholder);
        }
    }
    _cardSlots.clear();
    for (int i = 0; i < slots; ++i) {
        CardSlot* slot = CardSlot::Create(i, _slotContainer.Get());
        // A slot that could not be made is skipped. The others keep their own index i, and
        // IsCardCorrect compares that index, not the position in _cardSlots.
        if (!slot) {
            continue;
        }
        slot->EventTouchLong.Subscribe([this](CardSlot& touched) { EventCardSlotTouchLong.Invoke(touched); });
        _cardSlots.emplace_back(slot);
    }
    if (_scrollRect) {
        _scrollRect->setNormalizedPosition(_scrollRectStartValue);
    }
}

void CardDrawer::EnableScrolling() {
    if (_scrollRect) {
        _scrollRect->setEnabled(true);
    }
}

void CardDrawer::DisableScrolling() {
    if (_scrollRect) {
        // Stops a glide still under way before the scroller is disabled, so it is not left to run
        // on later.
        _scrollRect->StopMovement();
        _scrollRect->setEnabled(false);
    }
}

CardSlot* CardDrawer::GetInstanceBelowWorldPosition(engine::Vec3 worldPosition) const {
    for (const auto& slot : _cardSlots) {
        if (slot && slot->IsWorldPointWithinBounds(worldPosition)) {
            return slot.Get();
        }
    }
    return nullptr;
}

// The first slot's height stands for the whole strip; with no slots the result is 0.
float CardDrawer::GetHeight() const {
    return !_cardSlots.empty() && _cardSlots.front() ? _cardSlots.front()->GetRealHeight() : 0.0f;
}

float CardDrawer::TouchRegionTop() const {
    if (!touchRegister) {
        return 0;
    }
    auto corners = touchRegister->GetWorldCorners();
    // Corners 0 and 1 are the two left ones; the larger y is the top edge even if the rectangle is
    // flipped.
    return std::max(corners[1].y, corners[0].y);
}

bool CardDrawer::IsPuzzleComplete() const {
    for (const auto& slot : _cardSlots) {
        if (!slot || !slot->IsHoldingCard()) {
            return false;
        }
    }
    return true;
}

bool CardDrawer::IsPuzzleCorrect() const {
    // Counts the right slots and compares with the total: two right out of three gives false, and
    // an empty slot counts as wrong.
    std::size_t correct = 0;
    for (const auto& slot : _cardSlots) {
        correct += slot && slot->IsCardCorrect() ? 1 : 0;
    }
    return correct == _cardSlots.size();
}

engine::Routine<> CardDrawer::MoveOutIncorrectCards(engine::GameObject* dropOntoTransform) {
    // The frame's wait lets the drop that filled the last slot finish first, so its own sound
    // starts before WrongOrder.
    co_await engine::NextFrame{};
    std::vector<engine::Ref<CardSlot>> wrong;
    for (const auto& slot : _cardSlots) {
        if (slot && !slot->IsCardCorrect()) {
            wrong.push_back(slot);
        }
    }
    Sounds::Play(Sounds::WrongOrder);
    engine::RoutineHandle last;
    for (const auto& slot : wrong) {
        if (!slot) {
            continue;
        }
        Card* card = slot->RemoveCard();
        if (card) {
            // The photo was hidden wherever it was dropped, so it is put on its slot before it
            // flies back.
            card->transform().setPosition(slot->transform().position());
            // The flights overlap and last equally long, so the one started last also lands last.
            // Three photos start at 0, 0.2 and 0.4 s, and the third ends at about 2.15 s.
            last = StartRoutine(card->AnimateMoveBackToStartPosition(dropOntoTransform));
        }
        co_await engine::WaitForSeconds{EjectionInterval};
    }
    if (last.IsValid()) {
        co_await last;
    }
}

void CardDrawer::SetAnimationState(int state) {
    if (_myAnimator) {
        _myAnimator->SetInteger(StateParameter, state);
    }
}

// Slots only forget their photos here; the controller's Restart puts the cards themselves back.
void CardDrawer::Reset() {
    for (const auto& slot : _cardSlots) {
        if (slot) {
            slot->Reset();
        }
    }
}

void CardDrawer::Dispose() {
    for (const auto& slot : _cardSlots) {
        if (slot) {
            slot->Dispose();
        }
    }
    _cardSlots.clear();
    EventCardSlotTouchLong.Clear();
    _EndOfAnimation = nullptr;
}

void CardDrawer::EndOfAnimationCallback() {
    if (_EndOfAnimation) {
        _EndOfAnimation();
    }
}

} // namespace marivel::mixup

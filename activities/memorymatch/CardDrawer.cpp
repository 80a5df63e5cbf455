/*
 * Slides the drawer by animating the x of its pivot and hands out its slots in pairs. The button,
 * the swipes and direct calls all end in ShowDrawer or HideDrawer, which set _isShowing at once
 * and leave the movement to SlideTo. SetUpCards must run before pairs are asked for, since it
 * fills the slot list and sets the pair position back to the start.
 */
#include "activities/memorymatch/CardDrawer.h"

#include "activities/memorymatch/DrawerSlot.h"
#include "activities/memorymatch/MemoryMatchTemplates.h"
#include "activities/memorymatch/Sounds.h"
#include "activities/memorymatch/ending/EndingChildren.h"
#include "core/assets/AssetManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/input/SwipeDetector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace marivel::memorymatch {

CardDrawer* CardDrawer::Create(engine::Transform* parentTransform) {
    return PrefabCacher::CreateInstance<CardDrawer>(MemoryMatchTemplates::CardDrawer, parentTransform);
}

void CardDrawer::Awake() {
    if (_drawerButton) {
        _drawerButton->onClick.AddListener([this] { OnToggleClicked(); });
    }
    auto onSwipe = [this](bool right) {
        // With openWithSwipeRight true, a right swipe opens and a left one shuts. With it false, a
        // left swipe passes false, which matches, so left opens.
        if (right == openWithSwipeRight) {
            ShowDrawerWithoutReturn();
        } else {
            HideDrawer();
        }
    };
    if (_fingerSwipeLeft) {
        _fingerSwipeLeft->onSwipe.Subscribe([onSwipe](const engine::TouchFinger&) { onSwipe(false); });
    }
    if (_fingerSwipeRight) {
        _fingerSwipeRight->onSwipe.Subscribe([onSwipe](const engine::TouchFinger&) { onSwipe(true); });
    }
    ResetScrollPosition();
    _isShowing = false;
    if (_rectTransform) {
        engine::Vec2 pivot = _rectTransform->pivot();
        // The drawer starts shut without a slide or a sound. Only the pivot's x is changed; y
        // stays as the template has it.
        _rectTransform->setPivot({pivotXWhenHidden, pivot.y});
    }
}

void CardDrawer::OnToggleClicked() {
    // The flag already holds the goal of a running slide, so a tap halfway through sends the
    // drawer back.
    if (_isShowing) {
        HideDrawer();
    } else {
        ShowDrawer();
    }
}

void CardDrawer::ResetScrollPosition() {
    if (_scrollRect) {
        _scrollRect->setNormalizedPosition(_scrollRectStartValue);
    }
}

void CardDrawer::ShowDrawerWithoutReturn() {
    // A swipe on an open drawer is dropped here, because ShowDrawer itself would play the sound
    // and slide again.
    if (!_isShowing) {
        ShowDrawer();
    }
}

std::shared_ptr<engine::Sequence> CardDrawer::SlideTo(float pivotX, double duration) {
    // A slide that is still running stops where it is, and the new one starts from there.
    if (_currentAnimation) {
        _currentAnimation->Kill(false);
    }
    _currentAnimation = engine::Tweens::NewSequence();
    _currentAnimation->SetTarget(gameObject());
    if (_rectTransform) {
        engine::Vec2 pivot = _rectTransform->pivot();
        _currentAnimation->Append(
            engine::TweenShortcuts::Pivot(*_rectTransform, {pivotX, pivot.y}, duration));
    } else {
        // With no panel to move, an empty interval of the same length keeps the returned sequence
        // worth waiting on.
        _currentAnimation->AppendInterval(duration);
    }
    return _currentAnimation;
}

std::shared_ptr<engine::Sequence> CardDrawer::ShowDrawer() {
    _isShowing = true;
    Sounds::Play(Sounds::DrawerOpen);
    return SlideTo(pivotXWhenShowing, ShowDuration);
}

void CardDrawer::HideDrawer() {
    if (!_isShowing) {
        return;
    }
    // Set before the slide, so a second call during the 0.75 s returns early and does not repeat
    // the sound.
    _isShowing = false;
    Sounds::Play(Sounds::DrawerClose);
    SlideTo(pivotXWhenHidden, HideDuration);
}

void CardDrawer::SetUpCards(const std::string& slotSpritePath, int count) {
    // At once, so the new slots are laid out alone in this frame.
    DestroyChildrenNow(_drawerSlotContainer.Get());
    // The old slots are gone, so their references go too, and the first pair is again slots 0 and
    // 1.
    _allDrawerSlots.clear();
    _openSlotStart = 0;
    for (int i = 0; i < count; ++i) {
        DrawerSlot* slot = DrawerSlot::Create(
            slotSpritePath, _drawerSlotContainer ? &_drawerSlotContainer->transform() : nullptr);
        // A slot that could not be made is left out, so the list can be shorter than count and a
        // slot's name can differ from its index.
        if (slot) {
            slot->gameObject()->setName("Slot " + std::to_string(i));
            _allDrawerSlots.emplace_back(slot);
        }
    }
    ResetScrollPosition();
}

// Blocks the player only: code can still open, shut and fill the drawer while input is off.
void CardDrawer::SetUserInput(bool on) {
    if (_drawerButton) {
        _drawerButton->setInteractable(on);
    }
    if (_fingerSwipeLeft) {
        _fingerSwipeLeft->setEnabled(on);
    }
    if (_fingerSwipeRight) {
        _fingerSwipeRight->setEnabled(on);
    }
    if (_scrollRect) {
        _scrollRect->setEnabled(on);
    }
}

void CardDrawer::EnableUserInput() {
    SetUserInput(true);
}

void CardDrawer::DisableUserInput() {
    SetUserInput(false);
}

void CardDrawer::SetDrawerBackgroundImage(const std::string& imagePath) {
    if (_drawerBackground) {
        _drawerBackground->setSprite(AssetManager::GetCachedSprite(imagePath));
    }
}

std::pair<DrawerSlot*, DrawerSlot*> CardDrawer::GetNextOpenPairOfSlots() {
    auto at = [this](int i) -> DrawerSlot* {
        return i < static_cast<int>(_allDrawerSlots.size())
                   ? _allDrawerSlots[static_cast<std::size_t>(i)].Get()
                   : nullptr;
    };
    std::pair<DrawerSlot*, DrawerSlot*> pair{at(_openSlotStart), at(_openSlotStart + 1)};
    // Moves on with every call, whether or not the slots get filled, so ask once per matched pair.
    // With 3 slots the calls give 0 and 1, then 2 and null, then two nulls.
    _openSlotStart += 2;
    return pair;
}

void CardDrawer::Dispose() {
    // Lets go of the references only; the slot objects are not destroyed here. Later requests for
    // a pair return nulls.
    _allDrawerSlots.clear();
}

} // namespace marivel::memorymatch

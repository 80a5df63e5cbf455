/*
 * Builds the drawer's row of items from the sheet's designs, slides it open and closed, and passes
 * taps and holds on the items on as events. _isShowing holds the wanted state, while ShowMenu and
 * HideMenu only carry out the slide, so a caller that skips the toggle sets the flag itself. A
 * hold switches the row's scrolling off until a finger lifts. Items are found by the design object
 * they were made from, so Initialize has to run before RefreshMenuItemState, and after Dispose no
 * design is found any more.
 */
#include "activities/stickers/StickerSelectionMenu.h"

#include "activities/ActivitySounds.h"
#include "activities/stickers/StickerMenuItem.h"
#include "core/assets/AssetManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <stdexcept>

namespace marivel::stickers {

StickerSelectionMenu* StickerSelectionMenu::Create(const std::vector<StickerDataManager::DesignPtr>& stickers,
                                                   engine::Transform* parentTransform) {
    auto* menu = PrefabCacher::CreateInstance<StickerSelectionMenu>(
        PrefabCacherObjectNames::StickerStoryTimeSelectionMenu, parentTransform);
    if (menu) {
        // One name in both layout directions, for scripts.
        menu->gameObject()->setName("Drawer");
        menu->Initialize(stickers);
    }
    return menu;
}

void StickerSelectionMenu::Awake() {
    if (_toggleButton) {
        _toggleButton->onClick.AddListener([this] { OnToggleClicked(); });
    }
}

void StickerSelectionMenu::OnDestroy() {
    StopWatchingFingerUp();
}

void StickerSelectionMenu::Initialize(const std::vector<StickerDataManager::DesignPtr>& stickerDataset) {
    if (_container) {
        // Whatever the container already holds goes first, so the row shows just the items made
        // below.
        for (engine::GameObject* child : _container->gameObject()->children()) {
            engine::DestroyImmediate(child);
        }
    }
    for (const auto& design : stickerDataset) {
        AddStickerMenuItem(design);
    }
    if (_scrollRect) {
        // The items' row is laid out first, so the position applies to its real width.
        engine::Canvas::ForceUpdateCanvases();
        _scrollRect->setNormalizedPosition(_scrollRectStartValue);
    }
    _isShowing = true;
    // Closed at once, while counting as open: the scene's play step opens it.
    if (contentBackground) {
        contentBackground->setPivot({contentBackground->pivot().x, BackgroundPivotHidden});
    }
    if (_scrollViewRectTransform) {
        _scrollViewRectTransform->setPivot({_scrollViewRectTransform->pivot().x, ScrollPivotHidden});
    }
}

void StickerSelectionMenu::AddStickerMenuItem(const StickerDataManager::DesignPtr& design) {
    // Without a design or a container no item is made and nothing is registered, so a later
    // refresh for that design throws.
    if (!design || !_container) {
        return;
    }
    auto* item = StickerMenuItem::Create(design, AssetManager::GetCachedSprite(design->image),
                                         &_container->transform());
    if (!item) {
        return;
    }
    // The number is the item's index in stickerMenuItems, taken before it is added: the first is
    // "Item 0".
    item->gameObject()->setName("Item " + std::to_string(stickerMenuItems.size()));
    int click = item->EventClick.Subscribe(
        [this](const StickerDataManager::DesignPtr& d) { OnClickedStickerMenuItem(d); });
    int held = item->EventHeld.Subscribe(
        [this](const StickerDataManager::DesignPtr& d) { OnHeldStickerMenuItem(d); });
    // Click id first, held id second; Dispose reads the pair in the same order.
    _itemSubscriptions[item] = {click, held};
    engine::Ref<StickerMenuItem> ref(item);
    stickerMenuItems.push_back(ref);
    // The key is the design's address, so a lookup needs the same design object and not merely one
    // with equal content.
    _stickerMenuItemsByStickerDesignData[design.get()] = ref;
}

void StickerSelectionMenu::OnToggleClicked() {
    _isShowing = !_isShowing;
    ShowHideMenu();
}

void StickerSelectionMenu::ShowHideMenu() {
    if (_isShowing) {
        ShowMenu();
    } else {
        HideMenu();
    }
}

// Leaves _isShowing alone. OnToggleClicked flips it beforehand, and the scene's play step sets it
// through setShowing.
void StickerSelectionMenu::ShowMenu() {
    ActivitySounds::Play("DrawerOpen");
    if (_toggleButtonImage && !_downBtnSprite.empty()) {
        _toggleButtonImage->SetSpriteByName(_downBtnSprite);
    }
    SetScrolling(true);
    Slide(BackgroundPivotShown, ScrollPivotShown, ShowDuration);
}

void StickerSelectionMenu::HideMenu() {
    ActivitySounds::Play("DrawerClose");
    if (_toggleButtonImage && !_upBtnSprite.empty()) {
        _toggleButtonImage->SetSpriteByName(_upBtnSprite);
    }
    SetScrolling(false);
    Slide(BackgroundPivotHidden, ScrollPivotHidden, HideDuration);
}

void StickerSelectionMenu::Slide(float backgroundPivot, float scrollPivot, double duration) {
    // A slide still running stops where it is; the new one starts from there.
    if (currentAnimation) {
        currentAnimation->Kill(false);
    }
    currentAnimation = engine::Tweens::NewSequence();
    // Both pivot tweens start at 0 and so run side by side. Only y changes: closing from fully
    // open takes the background from 0 to 0.8 and the scroll view from 0 to 1 within the same 0.75
    // seconds.
    currentAnimation->SetTarget(gameObject());
    if (contentBackground) {
        currentAnimation->Insert(
            0, engine::TweenShortcuts::Pivot(*contentBackground,
                                             {contentBackground->pivot().x, backgroundPivot}, duration));
    }
    if (_scrollViewRectTransform) {
        currentAnimation->Insert(
            0, engine::TweenShortcuts::Pivot(*_scrollViewRectTransform,
                                             {_scrollViewRectTransform->pivot().x, scrollPivot}, duration));
    }
    // With neither part set there is nothing to move, but the sequence still lasts as long as a
    // real slide.
    if (!contentBackground && !_scrollViewRectTransform) {
        currentAnimation->AppendInterval(duration);
    }
}

void StickerSelectionMenu::SetScrolling(bool on) {
    if (_scrollRect) {
        _scrollRect->setEnabled(on);
    }
}

bool StickerSelectionMenu::isScrolling() const {
    // Tells whether scrolling is allowed, not whether the row is moving at the moment.
    return _scrollRect && _scrollRect->enabled();
}

void StickerSelectionMenu::OnTouchActive() {
    // A drawer that is already closed is left alone, so repeated calls neither replay the sound
    // nor restart the slide.
    if (_isShowing) {
        _isShowing = false;
        HideMenu();
    }
}

void StickerSelectionMenu::OnClickedStickerMenuItem(const StickerDataManager::DesignPtr& design) {
    EventClickStickerData.Invoke(design);
}

void StickerSelectionMenu::OnHeldStickerMenuItem(const StickerDataManager::DesignPtr& design) {
    // The row must not scroll along while the finger drags the new sticker away.
    SetScrolling(false);
    // There is room for one subscription id only, so an earlier watch is ended before its id is
    // overwritten.
    StopWatchingFingerUp();
    _fingerUpSubscription = engine::TouchInput::onFingerUp.Subscribe(
        [this](const engine::TouchFinger&) { OnHeldTouchComplete(); });
    EventHoldStickerData.Invoke(design);
}

void StickerSelectionMenu::OnHeldTouchComplete() {
    SetScrolling(true);
    StopWatchingFingerUp();
}

void StickerSelectionMenu::StopWatchingFingerUp() {
    // An id of 0 means that no watch is running, which lets Dispose, OnDestroy and a new hold call
    // this at any time.
    if (_fingerUpSubscription) {
        engine::TouchInput::onFingerUp.Unsubscribe(_fingerUpSubscription);
        _fingerUpSubscription = 0;
    }
}

void StickerSelectionMenu::RefreshMenuItemState(const StickerDataManager::DesignPtr& design,
                                                bool isAvailable) {
    auto it = _stickerMenuItemsByStickerDesignData.find(design.get());
    // A null design ends up here too, since AddStickerMenuItem never registers one; the message
    // then names an empty image.
    if (it == _stickerMenuItemsByStickerDesignData.end() || !it->second) {
        throw std::out_of_range("the drawer has no item for \"" + (design ? design->image : std::string()) +
                                "\"");
    }
    it->second->SetIsAvailable(isAvailable);
}

void StickerSelectionMenu::Dispose() {
    for (auto& ref : stickerMenuItems) {
        // Items that no longer exist are skipped; their ids are dropped with the map below.
        if (auto* item = ref.Get()) {
            auto it = _itemSubscriptions.find(item);
            if (it != _itemSubscriptions.end()) {
                item->EventClick.Unsubscribe(it->second.first);
                item->EventHeld.Unsubscribe(it->second.second);
            }
        }
    }
    _itemSubscriptions.clear();
    stickerMenuItems.clear();
    _stickerMenuItemsByStickerDesignData.clear();
    StopWatchingFingerUp();
}

} // namespace marivel::stickers

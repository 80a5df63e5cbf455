/*
 * Runs the small menu over a sticker, which ends on the first choice made. A mirror or delete
 * press raises its event with the sticker's record and then closes; a tap that lands outside the
 * menu just closes it. All routes meet in Close, and the _closed flag makes the later ones do
 * nothing. The menu changes no sticker itself; that is left to whoever handles its events.
 */
#include "activities/stickers/StickerPopupMenu.h"

#include "activities/stickers/StickerGraphic.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchFinger.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace marivel::stickers {

StickerPopupMenu* StickerPopupMenu::Create(const StickerDataPtr& stickerData, StickerGraphic* stickerGraphic,
                                           engine::Transform* transformParent) {
    auto* menu = PrefabCacher::CreateInstance<StickerPopupMenu>(
        PrefabCacherObjectNames::StickerStoryTimePopupMenu, transformParent);
    if (menu) {
        menu->gameObject()->setName("PopupMenu");
        menu->Initialize(stickerData, stickerGraphic);
    }
    return menu;
}

void StickerPopupMenu::Initialize(const StickerDataPtr& stickerData, StickerGraphic* graphic) {
    _stickerData = stickerData;
    stickerGraphic = engine::Ref<StickerGraphic>(graphic);
}

void StickerPopupMenu::Awake() {
    if (_mirrorButton) {
        _mirrorButton->onClick.AddListener([this] { OnEventMirrorButtonPressed(); });
    }
    if (_deleteButton) {
        _deleteButton->onClick.AddListener([this] { OnEventDeleteButtonPressed(); });
    }
    // A tap is raised after the UI has handled its release, so a button's own tap has closed
    // the menu before this sees it. Taps made before the menu existed never reach it.
    _tapSubscription =
        engine::TouchInput::onFingerTap.Subscribe([this](const engine::TouchFinger& f) { OnAnyTap(f); });
}

// Also called directly by Close. Zeroing the id makes the second run, when the object really goes,
// do nothing.
void StickerPopupMenu::OnDestroy() {
    if (_tapSubscription) {
        engine::TouchInput::onFingerTap.Unsubscribe(_tapSubscription);
        _tapSubscription = 0;
    }
}

void StickerPopupMenu::OnAnyTap(const engine::TouchFinger& finger) {
    if (_closed) {
        return;
    }
    engine::GameObject* picked = engine::TouchInput::PickObject(finger.screenPosition);
    // Walks up from the object under the finger, so a hit on a button or any other child counts as
    // the menu. When nothing was hit the loop is skipped and the menu closes.
    for (engine::GameObject* o = picked; o; o = o->parent()) {
        if (o == gameObject()) {
            return; // on the menu itself
        }
    }
    OnTappedAnywhereElse();
}

void StickerPopupMenu::OnEventMirrorButtonPressed() {
    if (_closed) {
        return;
    }
    EventMirrorButtonPressed.Invoke(_stickerData);
    Close();
}

void StickerPopupMenu::OnEventDeleteButtonPressed() {
    // After one button has closed the menu, a press on the other is ignored, so a sticker is not
    // both mirrored and deleted from one menu.
    if (_closed) {
        return;
    }
    EventDeleteButtonPressed.Invoke(_stickerData);
    Close();
}

void StickerPopupMenu::OnTappedAnywhereElse() {
    Close();
}

void StickerPopupMenu::Close() {
    if (_closed) {
        return;
    }
    // Set before anything is raised, so a handler of EventBeforeClose that calls Close again
    // returns at once.
    _closed = true;
    // Stops listening for taps right away rather than when the object is destroyed.
    OnDestroy();
    // Raised while the menu still exists, so handlers can read it and drop their pointers to it.
    EventBeforeClose.Invoke(*this);
    engine::Destroy(gameObject());
}

// Changes only the button's look; no event is raised and the menu stays open.
// FakeMirrorButtonRelease puts the normal sprite back.
void StickerPopupMenu::FakeMirrorButtonPress() {
    if (_mirrorButton && !_mirrorButtonPressedSprite.empty()) {
        if (auto* image = _mirrorButton->GetComponent<engine::Image>()) {
            image->SetSpriteByName(_mirrorButtonPressedSprite);
        }
    }
}

void StickerPopupMenu::FakeMirrorButtonRelease() {
    if (_mirrorButton && !_mirrorButtonNormalSprite.empty()) {
        if (auto* image = _mirrorButton->GetComponent<engine::Image>()) {
            image->SetSpriteByName(_mirrorButtonNormalSprite);
        }
    }
}

} // namespace marivel::stickers

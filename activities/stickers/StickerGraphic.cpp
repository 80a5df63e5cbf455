/*
 * Keeps one on-screen picture in step with its sticker record and turns raw finger events into
 * sticker events. Changes flow in through the record's EventUpdate, which rewrites position, scale
 * and sibling index; gestures flow out from the selectable as touch start, touch end, finish and
 * tap. The two sets of subscriptions have separate lives: Awake and OnDestroy handle the
 * selectable, Initialize and Dispose the record. The touch counters decide whether a tap is
 * reported, and _isTouched pairs each reported end with an earlier start.
 */
#include "activities/stickers/StickerGraphic.h"

#include "activities/ActivitySounds.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchFinger.h"
#include "engine/input/TouchSelectable.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace marivel::stickers {

StickerGraphic* StickerGraphic::Create(const StickerDataPtr& stickerData,
                                       std::shared_ptr<engine::Sprite> sprite,
                                       std::shared_ptr<engine::Sprite> spriteBlur,
                                       engine::Transform* parentTransform) {
    auto* graphic = PrefabCacher::CreateInstance<StickerGraphic>(
        PrefabCacherObjectNames::StickerStoryTimeGraphic, parentTransform);
    if (graphic) {
        // The sprites are moved on, so they are spent here; when no instance could be made the
        // caller gets null.
        graphic->Initialize(stickerData, std::move(sprite), std::move(spriteBlur));
    }
    return graphic;
}

void StickerGraphic::Awake() {
    // The gesture wiring: the selectable's selection, finger down and up on it, and its tap.
    if (!selectable) {
        selectable = engine::Ref<engine::TouchSelectable>(GetComponent<engine::TouchSelectable>());
    }
    if (auto* s = selectable.Get()) {
        // Remembers the very selectable that was subscribed to, so OnDestroy takes the handlers
        // off that one even if the public field has been pointed elsewhere since.
        _subscribedSelectable = selectable;
        _selectedId = s->onSelected.Subscribe([this](engine::TouchSelectable&) { OnSelected(); });
        _deselectedId = s->onDeselected.Subscribe([this](engine::TouchSelectable&) { OnDeselected(); });
        _downId =
            s->onSelectedFingerDown.Subscribe([this](const engine::TouchFinger&) { OnSelectedTouchStart(); });
        _upId = s->onSelectedFingerUp.Subscribe([this](const engine::TouchFinger&) { OnSelectedTouchEnd(); });
        _tapId = s->onTapped.Subscribe([this](const engine::TouchFinger& f) { OnTapped(f.screenPosition); });
    }
}

void StickerGraphic::OnDestroy() {
    if (auto* s = _subscribedSelectable.Get()) {
        s->onSelected.Unsubscribe(_selectedId);
        s->onDeselected.Unsubscribe(_deselectedId);
        s->onSelectedFingerDown.Unsubscribe(_downId);
        s->onSelectedFingerUp.Unsubscribe(_upId);
        s->onTapped.Unsubscribe(_tapId);
    }
    _subscribedSelectable = {};
    Unsubscribe();
}

void StickerGraphic::Initialize(const StickerDataPtr& data, std::shared_ptr<engine::Sprite> sprite,
                                std::shared_ptr<engine::Sprite> spriteBlur) {
    // Has to come before stickerData is replaced: the old subscription is dropped through the old
    // record, and its id means nothing to the new one.
    Unsubscribe();
    stickerData = data;
    stickerDataId = data ? data->id : -1;
    if (data) {
        _updateSubscription = data->EventUpdate.Subscribe([this] { UpdateToMatchData(); });
    }
    UpdateToMatchData();
    // Sprite pixels to layout size: a 200 by 100 sprite becomes 135 by 67.5. A null sprite gives a
    // zero size.
    auto size = [](const std::shared_ptr<engine::Sprite>& s) {
        return s ? engine::Vec2{s->rect().width * ImagePixelSizeToSizeDeltaMultiplier,
                                s->rect().height * ImagePixelSizeToSizeDeltaMultiplier}
                 : engine::Vec2{};
    };
    if (auto* root = GetComponent<engine::RectTransform>()) {
        root->setSizeDelta(size(sprite));
    }
    if (auto* picture = image.Get()) {
        picture->alphaHitTestMinimumThreshold = AlphaHitThreshold;
        if (auto* rect = picture->GetComponent<engine::RectTransform>()) {
            rect->setSizeDelta(size(sprite));
        }
        // Moved last, after both sizes were read from it; a moved-from pointer is null and would
        // have given a zero size.
        picture->setSprite(std::move(sprite));
    }
    if (auto* glow = _blurImage.Get()) {
        if (auto* rect = glow->GetComponent<engine::RectTransform>()) {
            // The glow is drawn around the picture: its own sprite's size by the same rule.
            rect->setSizeDelta(size(spriteBlur));
        }
        glow->setSprite(std::move(spriteBlur));
    }
    // Starts without the glow, unless the selectable is selected already, in which case
    // OnDeselected leaves it as it is.
    OnDeselected();
}

void StickerGraphic::UpdateToMatchData() {
    if (!stickerData) {
        return;
    }
    SetPosition({stickerData->xPosition, stickerData->yPosition, 0});
    SetProperScaling(stickerData->scale);
    SetSortOrder(stickerData->sortOrder);
}

// With bounds 0.5 to 2, a value of 3 on a mirrored sticker gives (-2, 2, 0). The value passed in
// is a plain magnitude; the sign for mirroring is added here from the record. Without a record or
// design the value is used unclamped.
void StickerGraphic::SetProperScaling(float scaleValue) {
    float c = scaleValue;
    bool mirrored = false;
    if (stickerData) {
        mirrored = stickerData->isMirrored;
        if (const auto& design = stickerData->designData) {
            // std::clamp needs its lower bound not above its upper one. A design with minimum 0.5
            // and maximum 0.3 is therefore held at 0.5.
            c = std::clamp(c, design->min_scale, std::max(design->min_scale, design->max_scale));
        }
    }
    transform().setLocalScale({mirrored ? -c : c, c, 0});
}

void StickerGraphic::SetPosition(engine::Vec3 position) {
    transform().setLocalPosition(position);
}

void StickerGraphic::SetSortOrder(int sortOrder) {
    gameObject()->SetSiblingIndex(std::max(0, sortOrder));
}

void StickerGraphic::SetSortOrderToTop() {
    gameObject()->SetAsLastSibling();
}

bool StickerGraphic::isGlowShowing() const {
    return _blurImage && _blurImage->gameObject()->activeSelf();
}

void StickerGraphic::SetSelfSelected(bool selected) {
    // Set before OnDeselected runs below, which reads this flag and would otherwise keep the glow
    // on.
    if (selectable) {
        selectable->selfSelected = selected;
    }
    if (selected) {
        if (_blurImage) {
            _blurImage->gameObject()->SetActive(true);
        }
    } else {
        OnDeselected();
    }
}

void StickerGraphic::OnSelected() {
    // Acts only at a count of exactly one, so a second finger joining a selection neither replays
    // the sound nor resets the tap counters.
    if (!selectable || selectable->SelectionCount() != 1) {
        return;
    }
    ActivitySounds::Play("StickerSelect");
    if (_blurImage) {
        _blurImage->gameObject()->SetActive(true);
    }
    // A fresh selection starts the tap count over. The first touch begins at 0 and its tap is
    // swallowed; its release makes the count 1, the next touch begins at 1 and its tap is
    // reported, as long as no new selection comes between.
    _touchesUp = 0;
    _touchesUpAtTouchStart = 0;
}

void StickerGraphic::OnDeselected() {
    // A picture kept selected by its open pop-up keeps its glow.
    if (selectable && (selectable->SelectionCount() != 0 || selectable->selfSelected)) {
        return;
    }
    if (_blurImage) {
        _blurImage->gameObject()->SetActive(false);
    }
}

void StickerGraphic::OnSelectedTouchStart() {
    _isTouched = true;
    _touchesUpAtTouchStart = _touchesUp;
    // Raised before the picture moves to the top, so handlers still find it at its old sibling
    // index. The move changes the layer only, not the record's sortOrder.
    EventTouchStart.Invoke(*this);
    SetSortOrderToTop();
}

void StickerGraphic::OnSelectedTouchEnd() {
    // With two fingers down, the first release ends the touch and the second one stops here, so
    // end and finish are reported once.
    if (!_isTouched) {
        return;
    }
    _isTouched = false;
    EventTouchEnd.Invoke(*this);
    ++_touchesUp;
    EventFinishUpdate.Invoke(*this);
}

void StickerGraphic::OnTapped(engine::Vec2 screenPosition) {
    // Stored before the event goes out, so an EventTap handler can read where the tap was. It is
    // also stored for taps that are not reported.
    _lastTapScreenPosition = screenPosition;
    OnTapped();
}

void StickerGraphic::OnTapped() {
    // Tests the count from when the touch began, not _touchesUp: the finger's up has already
    // raised that one by the time its tap arrives.
    if (_touchesUpAtTouchStart > 0) {
        EventTap.Invoke(*this);
    }
}

void StickerGraphic::LateUpdate() {
    if (isLimitingScale && _isTouched) {
        // Reads y because x is negative on a mirrored sticker. SetProperScaling clamps the value
        // and puts the sign back on x.
        SetProperScaling(transform().localScale().y);
    }
}

// Reports the end but neither a finish nor a completed touch, so _touchesUp stays and
// EventFinishUpdate handlers hear nothing. Does nothing when no touch is in progress.
void StickerGraphic::EndTouchWithoutFinish() {
    if (_isTouched) {
        _isTouched = false;
        EventTouchEnd.Invoke(*this);
    }
}

void StickerGraphic::Remove() {
    EndTouchWithoutFinish();
    // Out of the layer at once, so the sibling indices of the others are stacking positions
    // again in this same frame; the object itself goes at the end of the frame.
    engine::GameObject* object = gameObject();
    object->SetActive(false);
    object->SetParent(nullptr, false);
    engine::Destroy(object);
    Dispose();
}

// The record is released last, since Unsubscribe needs it. stickerDataId is kept, which lets the
// manager still find its relays for this picture afterwards.
void StickerGraphic::Dispose() {
    EndTouchWithoutFinish();
    Unsubscribe();
    stickerData.reset();
}

// An id of 0 means no subscription, so repeated calls from Remove, Dispose and OnDestroy do
// nothing more.
void StickerGraphic::Unsubscribe() {
    if (stickerData && _updateSubscription) {
        stickerData->EventUpdate.Unsubscribe(_updateSubscription);
    }
    _updateSubscription = 0;
}

} // namespace marivel::stickers

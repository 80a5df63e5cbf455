/*
 * Fills the palette with swatches and turns presses and slider moves into events for the page. A
 * press only reports: the highlight and the tool sprites change when the page calls back through
 * SelectColor or the two Set...Active methods. Three tween sequences run beside this, for the
 * slider's fade-in, its delayed fade-out and the drawer's slide; each is killed before a new one
 * of its kind starts, and all are killed on destruction. Initialize can run again, since it first
 * drops the old swatches and their subscriptions.
 */
#include "activities/coloring/ColorSelectionMenu.h"

#include "activities/ActivitySounds.h"
#include "activities/coloring/ColorMenuItem.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <cmath>
#include <stdexcept>

namespace marivel::coloring {

namespace {
void DestroyChildrenNow(engine::GameObject* parent) {
    // The pointers are collected first, because destroying a child at once would shift the list
    // while it is being indexed.
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        children.push_back(parent->GetChild(i));
    }
    for (auto* child : children) {
        engine::DestroyImmediate(child);
    }
}

// Takes the pointer by reference and empties it, so a later call finds nothing to kill. Null is
// allowed.
void KillTween(std::shared_ptr<engine::Sequence>& sequence) {
    if (sequence) {
        sequence->Kill(false);
        sequence.reset();
    }
}
} // namespace

ColorSelectionMenu* ColorSelectionMenu::Create(const std::vector<engine::Rgba8>& colors,
                                               int startingBrushSize, engine::Transform* parentTransform) {
    auto* menu = PrefabCacher::CreateInstance<ColorSelectionMenu>(TemplateName, parentTransform);
    if (menu) {
        menu->Initialize(colors, startingBrushSize);
    }
    return menu;
}

std::uint32_t ColorSelectionMenu::Key(engine::Rgba8 c) {
    // One byte per channel, red highest: (255, 128, 0, 255) becomes 0xFF8000FF. Alpha counts too,
    // so two colours differing only in alpha get separate entries. The casts come before the
    // shifts because a byte would otherwise be widened to a signed int, which 255 << 24 does not
    // fit.
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

void ColorSelectionMenu::Awake() {
    if (_toggleButton) {
        _toggleButton->onClick.AddListener([this] { OnToggleClicked(); });
    }
    if (_paintbrushButton) {
        _paintbrushButton->onClick.AddListener([this] { OnClickedPaintbrushButton(); });
    }
    if (_paintBucketButton) {
        _paintBucketButton->onClick.AddListener([this] { OnClickedPaintBucketButton(); });
    }
    if (_paintbrushSizeSlider) {
        _paintbrushSizeSlider->onValueChanged.AddListener(
            [this](float value) { OnPaintbrushSizeSliderValueChanged(value); });
    }
    // The size slider starts unusable and invisible; the first press of the brush button brings it
    // in.
    SetSliderInteractable(false);
    if (_paintbrushSizeCanvasGroup) {
        _paintbrushSizeCanvasGroup->alpha = 0;
    }
}

void ColorSelectionMenu::OnDestroy() {
    // The fade-out's callback holds `this`, so no sequence may outlive the component.
    KillTween(_sliderFadeSequence);
    KillTween(_sliderFadeIn);
    KillTween(_drawerSlide);
}

void ColorSelectionMenu::Initialize(const std::vector<engine::Rgba8>& colors, int startingBrushSize) {
    // Old subscriptions go first, while the old swatches still exist to be unsubscribed from; only
    // then are the container's children destroyed and the lookups emptied.
    Dispose();
    if (_colorMenuItemContainer) {
        DestroyChildrenNow(_colorMenuItemContainer.Get());
    }
    _colorMenuItems.clear();
    _colorMenuItemsByColor32.clear();
    _selected = {};
    int index = 0;
    for (engine::Rgba8 color : colors) {
        ColorMenuItem* item = ColorMenuItem::Create(
            color, _colorMenuItemContainer ? &_colorMenuItemContainer->transform() : nullptr);
        if (!item) {
            // A swatch that could not be built uses up no number: if the second of three fails,
            // the others are named "Color 0" and "Color 1".
            continue;
        }
        // Named by place, so a script can tap a colour by path.
        item->gameObject()->setName("Color " + std::to_string(index++));
        engine::Ref<ColorMenuItem> ref(item);
        _itemSubscriptions.emplace_back(
            ref, item->EventClick.Subscribe([this](engine::Rgba8 c) { EventClickColor.Invoke(c); }));
        _colorMenuItems.push_back(ref);
        // A colour listed twice maps to its later swatch.
        _colorMenuItemsByColor32[Key(color)] = ref;
    }
    if (_scrollRect) {
        _scrollRect->setNormalizedPosition(_scrollRectStartValue);
    }
    if (_paintbrushSizeSlider) {
        // Set without notifying, so the starting size is not reported back to the page as if the
        // user had chosen it.
        _paintbrushSizeSlider->SetValueWithoutNotify(static_cast<float>(startingBrushSize));
    }
}

void ColorSelectionMenu::SelectColor(engine::Rgba8 color) {
    if (_selected) {
        _selected->Deselect();
    }
    // The old highlight is dropped before the lookup, so after a failed lookup no swatch is
    // selected.
    _selected = {};
    auto it = _colorMenuItemsByColor32.find(Key(color));
    if (it == _colorMenuItemsByColor32.end()) {
        throw std::out_of_range("The colour is not in the palette");
    }
    if (it->second) {
        it->second->Select();
        _selected = it->second;
    }
}

void ColorSelectionMenu::SetButtonSprite(engine::Button* button, const std::string& sprite) {
    // An empty sprite name means the template gives no picture for that state, and the button
    // keeps the one it has.
    if (!button || sprite.empty()) {
        return;
    }
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
        image->SetSpriteByName(sprite);
    }
}

void ColorSelectionMenu::SetPaintbrushActive() {
    SetButtonSprite(_paintbrushButton.Get(), _paintbrushActiveSprite);
    SetButtonSprite(_paintBucketButton.Get(), _paintBucketInactiveSprite);
}

void ColorSelectionMenu::SetPaintBucketActive() {
    SetButtonSprite(_paintbrushButton.Get(), _paintbrushInactiveSprite);
    SetButtonSprite(_paintBucketButton.Get(), _paintBucketActiveSprite);
}

void ColorSelectionMenu::SetSliderInteractable(bool on) {
    if (_paintbrushSizeSlider) {
        _paintbrushSizeSlider->setInteractable(on);
    }
}

bool ColorSelectionMenu::IsFadeOutPending() const {
    // True through both the wait and the fade itself. The pointer stays set after the sequence has
    // ended, hence the second test.
    return _sliderFadeSequence && _sliderFadeSequence->IsActive();
}

void ColorSelectionMenu::CancelPaintbrushSliderFadeOut() {
    KillTween(_sliderFadeSequence);
}

void ColorSelectionMenu::QueueFadeOut() {
    CancelPaintbrushSliderFadeOut();
    // Timeline from the call: input goes off at 2.5 s, then the fade runs until 3.0 s. Input ends
    // first so that a finger lifted during the fade does not queue another one, as OnTouchEnd
    // looks at the slider's interactable state.
    _sliderFadeSequence = engine::Tweens::NewSequence();
    _sliderFadeSequence->SetTarget(gameObject());
    _sliderFadeSequence->AppendInterval(SliderDisplayDuration);
    _sliderFadeSequence->AppendCallback([this] { SetSliderInteractable(false); });
    if (_paintbrushSizeCanvasGroup) {
        _sliderFadeSequence->Append(
            engine::TweenShortcuts::Fade(*_paintbrushSizeCanvasGroup, 0.0f, SliderFadeDuration));
    }
}

void ColorSelectionMenu::OnClickedPaintbrushButton() {
    EventClickPaintbrush.Invoke();
    SetSliderInteractable(true);
    // Both older fades are stopped before the new one starts, since they would drive the same
    // alpha. The new fade-in takes 0.5 s and the queued fade-out waits 2.5 s, so those two do not
    // overlap.
    CancelPaintbrushSliderFadeOut();
    KillTween(_sliderFadeIn);
    if (_paintbrushSizeCanvasGroup) {
        _sliderFadeIn = engine::Tweens::NewSequence();
        _sliderFadeIn->SetTarget(gameObject());
        _sliderFadeIn->Append(
            engine::TweenShortcuts::Fade(*_paintbrushSizeCanvasGroup, 1.0f, SliderFadeDuration));
    }
    QueueFadeOut();
}

void ColorSelectionMenu::OnClickedPaintBucketButton() {
    EventClickPaintBucket.Invoke();
}

void ColorSelectionMenu::OnPaintbrushSizeSliderValueChanged(float value) {
    // The fraction is cut off, not rounded: 12.9 is reported as 12.
    EventUpdateBrushSizeValue.Invoke(static_cast<int>(std::trunc(value)));
    // Kept visible while it is dragged; the finger's lift queues the fade-out again.
    CancelPaintbrushSliderFadeOut();
}

void ColorSelectionMenu::OnTouchEnd() {
    if (_paintbrushSizeSlider && _paintbrushSizeSlider->interactable()) {
        QueueFadeOut();
    }
}

void ColorSelectionMenu::OnToggleClicked() {
    isShowing = !isShowing;
    ActivitySounds::Play(isShowing ? "DrawerOpen" : "DrawerClose");
    // A tap during a slide stops it and starts one the other way. The drawer moves by its pivot: y
    // goes to 0 when open and 1 when shut, while x keeps its value.
    KillTween(_drawerSlide);
    if (_menuContentRectTransform) {
        const engine::Vec2 pivot = _menuContentRectTransform->pivot();
        _drawerSlide = engine::Tweens::NewSequence();
        _drawerSlide->SetTarget(gameObject());
        _drawerSlide->Append(
            engine::TweenShortcuts::Pivot(*_menuContentRectTransform, {pivot.x, isShowing ? 0.0f : 1.0f},
                                          isShowing ? DrawerOpenDuration : DrawerCloseDuration));
    }
}

void ColorSelectionMenu::Dispose() {
    for (auto& [item, id] : _itemSubscriptions) {
        // A swatch may have been destroyed already, so its reference is tested first. Clearing the
        // list makes repeated calls harmless; the swatches themselves stay.
        if (item) {
            item->EventClick.Unsubscribe(id);
        }
    }
    _itemSubscriptions.clear();
}

} // namespace marivel::coloring

/*
 * Maps a value in a range to a fraction of the slider's width and back. Changes of the value go
 * through Set, which limits it, places the fill and handle by their anchors and then notifies.
 * Pointer positions are first turned into a fraction of the rectangle on screen.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float n) {
    setValue(minValue + (maxValue - minValue) * n);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, while minValue may be the larger one for a reversed
    // slider.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        v = std::round(v);
    }
    bool changed = v != value_;
    value_ = v;
    // Runs for an equal value too, since the range may have changed and moved its fraction.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (fillRect) {
        // A fraction of 0.25 makes the fill span the left quarter of its parent.
        fillRect->setAnchors({0, 0}, {n, 1});
        fillRect->setSizeDelta({0, 0});
        fillRect->setAnchoredPosition({0, 0});
    }
    if (handleRect) {
        handleRect->setAnchors({n, 0}, {n, 1});
        handleRect->setAnchoredPosition({0, 0});
    }
}

void Slider::SetFromPointer(Vec2 p) {
    Rect screen = RectOf(gameObject())->ScreenRect();
    if (screen.width > 0) {
        // A pointer at 150 on a slider from 100, 200 wide, gives 0.25.
        setNormalizedValue(std::clamp((p.x - screen.x) / screen.width, 0.0f, 1.0f));
    }
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) {
        SetFromPointer(data.position);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) {
        SetFromPointer(data.position);
    }
}

} // namespace engine

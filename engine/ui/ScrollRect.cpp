/*
 * Moves a content rectangle inside a viewport in answer to drags, glides and code. Drags, glides,
 * snaps and normalised positions all end in MoveContent, which clamps the offset and raises
 * onValueChanged. Positions are compared in the viewport's local space. OnBeginDrag clears the
 * velocity, OnDrag moves the content and builds a new velocity, and once OnEndDrag has cleared
 * dragging_, LateUpdate glides on with what is left.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* ScrollRect::View() const {
    return viewport ? viewport : RectOf(gameObject());
}

float ScrollRect::CanvasScale() const {
    float s = View()->gameObject()->transform().lossyScale().x;
    // The result is used as a divisor, so a scale near zero is replaced by 1.
    return std::abs(s) > 1e-5f ? s : 1;
}

Rect ScrollRect::ContentInView() const {
    // The content's corners brought into the viewport's local space.
    auto corners = content->GetWorldCorners();
    auto& vt = View()->gameObject()->transform();
    Vec3 a = vt.InverseTransformPoint(corners[0]);
    Vec3 b = vt.InverseTransformPoint(corners[2]);
    // Two opposite corners are enough while the content is not rotated against the viewport; min
    // and abs put them in order if a scale is negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

namespace {
// The allowed offset along one axis so that [cMin, cMin+cSize] keeps within the view.
float ClampAxis(float cMin, float cSize, float vMin, float vSize, float offset) {
    // Range of the content's new minimum; content shorter than the view stays at its start.
    float lo = cSize > vSize ? vMin + vSize - cSize : vMin;
    float hi = vMin;
    // Example: a view from 0 to 100 and content 300 wide allow a minimum from -200 to 0. From -50,
    // an offset of -200 stops at -200, so -150 is returned.
    float target = std::clamp(cMin + offset, lo, hi);
    return target - cMin;
}
} // namespace

void ScrollRect::MoveContent(Vec2 offset) {
    if (!content) {
        return;
    }
    Rect c = ContentInView();
    Rect v = View()->rect();
    Vec2 d{horizontal ? ClampAxis(c.x, c.width, v.x, v.width, offset.x) : 0,
           vertical ? ClampAxis(c.y, c.height, v.y, v.height, offset.y) : 0};
    // Nothing moved, on a locked axis or at an edge, so listeners are not called.
    if (d.x == 0 && d.y == 0) {
        return;
    }
    // The offset is in viewport units and is added as it is, which needs a content parent with the
    // viewport's scale and rotation.
    content->setAnchoredPosition(content->anchoredPosition() + d);
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) {
        return {};
    }
    Rect c = ContentInView();
    Rect v = View()->rect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        float range = cSize - vSize;
        // Example: content 300 wide in a view of 100, shifted by -50, is at 50 / 200 = 0.25.
        // Content that fits has no range to divide by and reports 0.
        return range > 1e-4f ? std::clamp((vMin - cMin) / range, 0.0f, 1.0f) : 0.0f;
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    if (!content) {
        return;
    }
    Rect c = ContentInView();
    Rect v = View()->rect();
    float targetX = v.x - std::clamp(n.x, 0.0f, 1.0f) * std::max(0.0f, c.width - v.width);
    float targetY = v.y - std::clamp(n.y, 0.0f, 1.0f) * std::max(0.0f, c.height - v.height);
    // The targets reverse normalizedPosition: 0.25 of a range of 200 puts the content's minimum 50
    // before the view's. MoveContent drops the part on an axis that does not scroll.
    MoveContent({targetX - c.x, targetY - c.y});
}

void ScrollRect::SnapTo(RectTransform* child) {
    if (!content || !child) {
        return;
    }
    // A glide still running would carry the child away again in the next LateUpdate.
    StopMovement();
    auto& vt = View()->gameObject()->transform();
    auto corners = child->GetWorldCorners();
    Vec3 a = vt.InverseTransformPoint(corners[0]);
    Vec3 b = vt.InverseTransformPoint(corners[2]);
    Vec2 childCentre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    Vec2 viewCentre = View()->rect().center();
    MoveContent(viewCentre - childCentre);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!isActiveAndEnabled()) {
        return;
    }
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled()) {
        return;
    }
    float s = CanvasScale();
    // Screen y runs down, UI y up.
    Vec2 move{data.delta.x / s, -data.delta.y / s};
    MoveContent(move);
    lastDragMove_ = move;
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        // Averages the old velocity with the newest move, so one uneven frame does not decide the
        // glide. Example: from rest, 10 units in 0.02 s is 500 per second and gives 250; the same
        // move again gives 375.
        velocity_ = velocity_ * 0.5f + (move / dt) * 0.5f;
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) {
        velocity_ = {};
    }
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !content) {
        return;
    }
    float dt = Time::unscaledDeltaTime();
    // A glide ends once both axes are slower than one unit per second; the decay alone would only
    // approach zero.
    if (!inertia || dt <= 0 || (std::abs(velocity_.x) < 1 && std::abs(velocity_.y) < 1)) {
        velocity_ = {};
        return;
    }
    Vec2 before = content->anchoredPosition();
    MoveContent(velocity_ * dt);
    // Raising the rate to dt makes the slowing independent of the frame rate: two steps of half a
    // second multiply to the same factor as one of a second.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    Vec2 after = content->anchoredPosition();
    // Hitting an edge stops the glide on that axis.
    if (after.x == before.x) {
        velocity_.x = 0;
    }
    if (after.y == before.y) {
        velocity_.y = 0;
    }
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Scrolls its content (a child rectangle of the viewport) by dragging, kept
// inside the viewport's edges. With inertia the content glides on after a
// drag and slows by decelerationRate per second. Normalised position is 0 at
// the left / bottom end and 1 at the right / top end. Code can stop the
// movement and snap a child to the viewport's centre.
class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; // its own rectangle when null
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
    // Stops gliding and moves the content so child's centre is at the
    // viewport's centre on the scrolling axes (as far as the edges allow).
    void SnapTo(RectTransform* child);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    std::string TypeName() const override { return "ScrollRect"; }

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // The content's rectangle in the viewport's local space.
    Rect ContentInView() const;
    // Moves the content by an offset in viewport units, clamped; notifies on change.
    void MoveContent(Vec2 offset);
    float CanvasScale() const;

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 lastDragMove_{};
};

} // namespace engine

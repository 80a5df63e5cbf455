#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>

namespace engine {

// A rectangle in a parent's local space: x, y of its bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The UI's layout of a GameObject: a rectangle placed relative to the parent's
// rectangle by anchors (fractions of the parent, 0..1 from the bottom-left),
// a pivot (0..1 of its own rectangle), a size delta (the size beyond the
// anchors' span) and an anchored position (the pivot's offset from the
// anchors' reference point). UI space has y up.
//
// The object's Transform stays the source of its position, rotation and
// scale: applying the layout writes the pivot's place into the local
// position, and a local position moved by other code (a tween) is read back
// as a new anchored position. Rotation (also about the vertical axis, for
// card flips) and scale are the Transform's local Euler angles and scale.
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Fills the parent: anchors (0,0)-(1,1), no size delta, no offset.
    void Stretch();

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // Corners in world space, clockwise from the bottom-left.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The bounding rectangle on screen in pixels, origin top-left, y down.
    Rect ScreenRect() const;
    Vec2 ScreenCenter() const;

    // Recomputes this rectangle from its parent and writes the local position.
    void ApplyLayout();
    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;

    std::string TypeName() const override { return "RectTransform"; }

private:
    void SyncFromTransform() const;
    Vec2 AnchorReference() const;
    Rect ParentRect() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    // What the last layout wrote, to notice local positions moved by others.
    mutable bool applied_ = false;
    mutable Vec2 appliedLocal_{};
    mutable Vec2 appliedReference_{};
    // What a layout asks for at each level up to the root, kept while nothing it depends on
    // changed: the parent's RectTransform, and the parent's rectangle.
    struct Stamp {
        std::uint64_t tree = 0;
        std::uint64_t fields = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp CurrentStamp();
    // Records a change of the anchors, pivot or size delta (the fields a child's rectangle
    // depends on).
    void FieldsChanged();
    mutable RectTransform* cachedParentRect_ = nullptr;
    mutable std::uint64_t cachedParentRectTree_ = 0;
    mutable Rect cachedParentArea_{};
    mutable Stamp cachedParentAreaStamp_{};
};

// The RectTransform of an object, added when missing (UI objects always have one).
RectTransform* RectOf(GameObject* object);

} // namespace engine

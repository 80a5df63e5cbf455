/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position,
 * and takes a position back when other code has moved the Transform. Sizes are worked out on
 * demand by going up the parents through ParentRect, which keeps the parent's area under a stamp
 * made of the tree version and a global count of field changes. A setter of anchors, pivot or size
 * changes its field, raises that count so that children drop their kept areas, then lays out
 * again. ApplyLayout writes this object's position only; children take up a new parent size at
 * their own next layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

RectTransform* RectOf(GameObject* object) {
    if (!object) {
        return nullptr;
    }
    if (auto* r = object->GetComponent<RectTransform>()) {
        return r;
    }
    return object->AddComponent<RectTransform>();
}

namespace {
// Counts changes of any RectTransform's anchors, pivot or size delta.
std::uint64_t g_rectFieldChanges = 1;
} // namespace

RectTransform::Stamp RectTransform::CurrentStamp() {
    return {Object::TreeVersion(), g_rectFieldChanges};
}

// Example: with the stamp at {7, 3}, a change makes it {7, 4}. This object's kept area is stamped
// anew, while a child still holding {7, 3} works its own out again.
void RectTransform::FieldsChanged() {
    // An object's own fields are not among what its parent's rectangle depends on, so a parent
    // rectangle that was current stays current.
    const bool current = cachedParentAreaStamp_ == CurrentStamp();
    ++g_rectFieldChanges;
    if (current) {
        cachedParentAreaStamp_ = CurrentStamp();
    }
}

RectTransform* RectTransform::parentRect() const {
    auto* go = gameObject();
    GameObject* parent = go ? go->parent() : nullptr;
    if (!parent) {
        return nullptr;
    }
    // A null result is kept as well, so an object under a plain parent does not repeat the lookup
    // until the tree version moves.
    if (cachedParentRectTree_ != Object::TreeVersion()) {
        cachedParentRect_ = parent->GetComponent<RectTransform>();
        cachedParentRectTree_ = Object::TreeVersion();
    }
    return cachedParentRect_;
}

Rect RectTransform::ParentRect() const {
    const Stamp now = CurrentStamp();
    if (cachedParentAreaStamp_ != now) {
        auto* p = parentRect();
        // rect() asks for its own parent's area in turn, so this recurses to the root. Without a
        // parent rectangle the area is empty, and the size is then the size delta alone.
        cachedParentArea_ = p ? p->rect() : Rect{};
        cachedParentAreaStamp_ = now;
    }
    return cachedParentArea_;
}

// The point between the two anchors that anchoredPosition_ is measured from. Example: parent
// {-400, -300, 800, 600}, anchors (0, 0)-(1, 0.5) and pivot (0.5, 0.5) give corners (-400, -300)
// and (400, 0), so the point is (0, -150).
Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 aMin{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vec2 aMax{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return {aMin.x + (aMax.x - aMin.x) * pivot_.x, aMin.y + (aMax.y - aMin.y) * pivot_.y};
}

void RectTransform::SyncFromTransform() const {
    if (!applied_ || !gameObject()) {
        return;
    }
    Vec3 local = gameObject()->transform().localPosition();
    // An exact comparison works because appliedLocal_ holds the same floats that were written.
    // Example: reference 100 and offset 10 wrote 110; if a tween sets 130, the offset becomes 30.
    if (local.x != appliedLocal_.x || local.y != appliedLocal_.y) {
        anchoredPosition_ = Vec2{local.x, local.y} - appliedReference_;
        appliedLocal_ = {local.x, local.y};
    }
}

Vec2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::setAnchorMin(Vec2 v) {
    SyncFromTransform();
    anchorMin_ = v;
    FieldsChanged();
    ApplyLayout();
}
void RectTransform::setAnchorMax(Vec2 v) {
    SyncFromTransform();
    anchorMax_ = v;
    FieldsChanged();
    ApplyLayout();
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    SyncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    FieldsChanged();
    ApplyLayout();
}
void RectTransform::setPivot(Vec2 v) {
    SyncFromTransform();
    pivot_ = v;
    FieldsChanged();
    ApplyLayout();
}
void RectTransform::setSizeDelta(Vec2 v) {
    SyncFromTransform();
    sizeDelta_ = v;
    FieldsChanged();
    ApplyLayout();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    // Keeps the sync inside ApplyLayout from replacing the new value with a move made on the
    // Transform since the last layout.
    applied_ = false;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    Vec2 d = sizeDelta();
    if (axis == 0) {
        // The inverse of rect(): with a parent 800 wide and anchors 0.25 to 0.75, a size of 500
        // needs a delta of 500 - 400 = 100.
        d.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    } else {
        d.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    }
    setSizeDelta(d);
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    FieldsChanged();
    // Also runs the layout, so the fields above are set directly and the position is written just
    // once.
    setAnchoredPosition({0, 0});
}

Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    // The pivot is the origin: 200 by 100 with pivot (0.5, 0) gives {-100, 0, 200, 100}.
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::ApplyLayout() {
    if (!gameObject()) {
        return;
    }
    SyncFromTransform();
    Vec2 reference = AnchorReference();
    auto& t = gameObject()->transform();
    Vec3 local = t.localPosition();
    Vec2 pos = reference + anchoredPosition_;
    // The z is carried over, as the layout decides x and y only.
    t.setLocalPosition({pos.x, pos.y, local.z});
    applied_ = true;
    appliedLocal_ = pos;
    appliedReference_ = reference;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Mat4 m = gameObject()->transform().LocalToWorld();
    return {m.TransformPoint({r.x, r.y, 0}), m.TransformPoint({r.x, r.y + r.height, 0}),
            m.TransformPoint({r.x + r.width, r.y + r.height, 0}), m.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::ScreenRect() const {
    auto corners = GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Rotation or a negative scale can make any corner the outermost one, so all four are
    // compared.
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // World UI space has y up from the screen's bottom edge.
    float h = static_cast<float>(Screen::height());
    // The top edge becomes y: on a screen 1080 high, a maxY of 1000 gives 80.
    return {minX, h - maxY, maxX - minX, maxY - minY};
}

Vec2 RectTransform::ScreenCenter() const {
    return ScreenRect().center();
}

} // namespace engine

/*
 * Lines children up along one axis with spacing between them. The same code serves rows and
 * columns by working in lengths along and across the line and turning them back into x and y at
 * the end. PreferredSize and ArrangeChildren both start from ChildSize, but only the arrangement
 * applies the control and expand flags.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    float along = 0, across = 0;
    for (auto* c : children) {
        Vec2 s = ChildSize(c);
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    if (!children.empty()) {
        along += spacing * static_cast<float>(children.size() - 1);
    }
    if (vertical_) {
        return {across + padding.left + padding.right, along + padding.top + padding.bottom};
    }
    return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
    auto children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    if (reverseArrangement) {
        // Only the local list is turned round; the sibling order stays.
        std::reverse(children.begin(), children.end());
    }
    Rect r = RectOf(gameObject())->rect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float innerAlong = vertical_ ? innerH : innerW;
    float innerAcross = vertical_ ? innerW : innerH;
    bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    auto n = static_cast<float>(children.size());
    std::vector<Vec2> sizes;
    float total = spacing * (n - 1);
    for (auto* c : children) {
        Vec2 s = ChildSize(c);
        float a = vertical_ ? s.y : s.x, b = vertical_ ? s.x : s.y;
        if (controlAlong && expandAlong) {
            // Equal shares of what the gaps leave: 320 with spacing 10 and 3 children gives (320 -
            // 20) / 3 = 100 each. The total then equals the inner length, so alignment along the
            // line has no effect.
            a = (innerAlong - spacing * (n - 1)) / n;
        }
        if (controlAcross && expandAcross) {
            b = innerAcross;
        }
        // Stored as (along, across), not (x, y); the vertical Place call below swaps them back.
        sizes.push_back({a, b});
        total += a;
    }
    Vec2 align = AlignmentFactor();
    float alignAlong = vertical_ ? align.y : align.x;
    float alignAcross = vertical_ ? align.x : align.y;
    // The alignment factor decides how much free length goes before the first child. It is
    // negative when the children overflow, so centred ones stick out at both ends.
    float pos = (vertical_ ? padding.top : padding.left) + (innerAlong - total) * alignAlong;
    for (std::size_t i = 0; i < children.size(); ++i) {
        float a = sizes[i].x, b = sizes[i].y;
        float across = (vertical_ ? padding.left : padding.top) + (innerAcross - b) * alignAcross;
        if (vertical_) {
            Place(children[i], across, pos, b, a);
        } else {
            Place(children[i], pos, across, a, b);
        }
        pos += a + spacing;
    }
}

} // namespace engine

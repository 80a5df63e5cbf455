#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object. Children are anchored to the
// parent's top-left corner and positioned from there, so their pivots do not
// matter. Subclasses decide the places; layout runs them top-down, each time
// the canvases are laid out.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void ArrangeChildren() = 0;
    // The size that holds every child with the padding and spacing.
    virtual Vec2 PreferredSize() const = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child with its top-left corner at (x, y) from the parent's
    // top-left (y downwards) with size w x h.
    void Place(RectTransform* child, float x, float y, float w, float h) const;
    // 0, 0.5 or 1 along each axis for the alignment (x from left, y from top).
    Vec2 AlignmentFactor() const;
    // A child's size for layout: its text's preferred size when it is a text, else its rectangle.
    static Vec2 ChildSize(RectTransform* child);
};

} // namespace engine

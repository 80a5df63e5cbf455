#pragma once

#include <algorithm>

namespace marivel::coloring {

// A rectangle of a colouring layer in pixels, counted from the bottom-left as the layers are.
// An empty rectangle (width or height 0) stands for "nothing changed".
struct LayerRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static LayerRect Whole(int w, int h) { return {0, 0, w, h}; }

    bool Empty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }
    int Top() const { return y + height; }

    // The smallest rectangle holding both (an empty one adds nothing).
    LayerRect Union(const LayerRect& other) const {
        if (other.Empty()) {
            return *this;
        }
        if (Empty()) {
            return other;
        }
        const int left = std::min(x, other.x);
        const int bottom = std::min(y, other.y);
        return {left, bottom, std::max(Right(), other.Right()) - left, std::max(Top(), other.Top()) - bottom};
    }

    // This rectangle cut to a w x h layer.
    LayerRect ClippedTo(int w, int h) const {
        const int left = std::max(x, 0);
        const int bottom = std::max(y, 0);
        const int right = std::min(Right(), w);
        const int top = std::min(Top(), h);
        if (left >= right || bottom >= top) {
            return {};
        }
        return {left, bottom, right - left, top - bottom};
    }

    friend bool operator==(const LayerRect&, const LayerRect&) = default;
};

} // namespace marivel::coloring

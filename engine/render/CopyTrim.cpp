#include "engine/render/CopyTrim.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Truncating a coordinate moves an edge by less than a pixel, and a
// destination narrower than a pixel still covers one: two pixels of margin
// keep every copy that could touch the target.
constexpr double kMargin = 2.0;

// One axis of a scaled copy: the first source pixel and the count that reach
// [0, extent), with the destination that keeps their scale.
struct Span {
    int first = 0, count = 0;
    double dst = 0, size = 0;
};

Span TrimAxis(int first, int count, double dst, double size, int extent) {
    if (dst >= 0 && dst + size <= extent) {
        return {first, count, dst, size};
    }
    const double scale = size / count;
    const double from = std::max(0.0, -dst) / scale;
    const double to = (std::min<double>(extent, dst + size) - dst) / scale;
    const int begin = std::clamp(static_cast<int>(std::floor(from)) - 1, 0, count - 1);
    const int end = std::clamp(static_cast<int>(std::ceil(to)) + 1, begin + 1, count);
    return {first + begin, end - begin, dst + begin * scale, (end - begin) * scale};
}

} // namespace

std::optional<TexturedCopy> TrimCopy(const TexturedCopy& copy, int width, int height) {
    const double x = copy.dstX, y = copy.dstY, w = copy.dstW, h = copy.dstH;
    if (x >= width || y >= height || x + w <= -kMargin || y + h <= -kMargin) {
        return std::nullopt;
    }
    const bool scaled = copy.srcW > 0 && copy.srcH > 0 && w > 0 && h > 0 &&
                        (static_cast<int>(w) != copy.srcW || static_cast<int>(h) != copy.srcH);
    if (!scaled) {
        return copy;
    }
    const Span across = TrimAxis(copy.srcX, copy.srcW, x, w, width);
    const Span down = TrimAxis(copy.srcY, copy.srcH, y, h, height);
    TexturedCopy trimmed;
    trimmed.srcX = across.first;
    trimmed.srcW = across.count;
    trimmed.dstX = static_cast<float>(across.dst);
    trimmed.dstW = static_cast<float>(across.size);
    trimmed.srcY = down.first;
    trimmed.srcH = down.count;
    trimmed.dstY = static_cast<float>(down.dst);
    trimmed.dstH = static_cast<float>(down.size);
    return trimmed;
}

} // namespace engine

/*
 * Paints the connected area around one pixel, reading its shape from the line art and writing
 * colour into a separate layer. The constructor reduces the line art to one-byte classes where it
 * can; StartFloodFill checks the request, takes a new fill number and picks the class or colour
 * version of Fill. Fill works from a stack of row runs, and Push adds to it. The marks and the
 * stack are shared members, so one object can run only one fill at a time.
 */
#include "activities/coloring/FloodFillManager.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace marivel::coloring {

namespace {
// Drops the reference to the layer being filled however the fill ends.
struct ClearOnExit {
    std::span<engine::Rgba8>& span;
    ~ClearOnExit() { span = {}; }
};

// Packs all four channels into one number, so that equal numbers mean equal colours, alpha
// included. The number is only compared, so byte order does not matter.
std::uint32_t Bits(engine::Rgba8 c) {
    std::uint32_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    return bits;
}
} // namespace

// A width below 1 becomes 1, which keeps the divisions by width valid. A null reference becomes an
// empty picture, for which StartFloodFill refuses every index. The marks are sized from the
// member, as the parameter may already have been moved from; this relies on areaReferencePixels
// being declared before fillNumbers.
FloodFillManager::FloodFillManager(std::shared_ptr<const std::vector<engine::Rgba8>> reference, int w)
    : width(w > 0 ? w : 1),
      areaReferencePixels(reference ? std::move(reference)
                                    : std::make_shared<const std::vector<engine::Rgba8>>()),
      fillNumbers(areaReferencePixels->size(), 0) {
    height = static_cast<int>(areaReferencePixels->size() / static_cast<std::size_t>(width));
    std::vector<std::uint32_t> palette;
    classes.resize(areaReferencePixels->size());
    for (std::size_t i = 0; i < areaReferencePixels->size(); ++i) {
        const std::uint32_t bits = Bits((*areaReferencePixels)[i]);
        auto found = std::find(palette.begin(), palette.end(), bits);
        if (found == palette.end()) {
            // A 257th colour has no number left in a byte. The empty table then tells
            // StartFloodFill to compare whole colours, and the loop must stop because it would
            // write into that table.
            if (palette.size() == 256) {
                classes.clear();
                classes.shrink_to_fit();
                break;
            }
            found = palette.insert(palette.end(), bits);
        }
        classes[i] = static_cast<std::uint8_t>(found - palette.begin());
    }
}

// Rows outside the picture are dropped here, so Fill does not test y for the runs it takes from
// the stack.
void FloodFillManager::Push(int y, int x1, int x2, int dy) {
    if (y + dy >= 0 && y + dy < height) {
        seeds.push_back({y, x1, x2, dy});
    }
}

template <class Class>
LayerRect FloodFillManager::Fill(const Class* cls, Class target, int startX, int startY) {
    std::uint16_t* marks = fillNumbers.data();
    engine::Rgba8* out = overwritePixels.data();
    const std::uint16_t mark = fillNumber;
    const engine::Rgba8 color = setColor;
    const auto w = static_cast<std::ptrdiff_t>(width);
    int minX = width, maxX = -1, minY = height, maxY = -1;
    // The mark test stops the fill from entering its own pixels again. The output colour could not
    // serve for this, since the layer may already hold the new colour.
    auto inside = [&](std::ptrdiff_t i) { return cls[i] == target && marks[i] != mark; };
    auto paint = [&](std::ptrdiff_t i) {
        marks[i] = mark;
        out[i] = color;
    };
    auto span = [&](int y, int left, int right) {
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };

    seeds.clear();
    // The start's row first (as a run reached from below), then the row below it.
    seeds.push_back({startY - 1, startX, startX, 1});
    Push(startY, startX, startX, -1);
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        // Example: seed {2, 4, 6, 1} scans row 3, where columns 2 to 8 are inside. The walk left
        // paints 4, 3 and 2 and sends columns 2 to 3 back towards row 2; the walk right paints 5
        // to 8. Columns 2 to 8 then go on to row 4, and columns 7 to 8 back to row 2. Columns 4 to
        // 6 of row 2 are not sent back, as the seed came from there.
        const int y = s.y + s.dy;
        const std::ptrdiff_t row = y * w;
        int x = s.x1;
        // Walk left from x1.
        while (x >= 0 && inside(row + x)) {
            paint(row + x);
            --x;
        }
        int left;
        if (x < s.x1) {
            left = x + 1;
            if (left < s.x1) {
                Push(y, left, s.x1 - 1, -s.dy); // spilled past the parent on the left
            }
            x = s.x1 + 1;
        } else {
            // x1 itself is not inside: look for the next run under the parent.
            for (++x; x <= s.x2 && !inside(row + x); ++x) {
            }
            if (x > s.x2) {
                continue;
            }
            left = x;
        }
        // Each pass paints one run that starts at `left` (already painted up to x - 1).
        do {
            while (x < width && inside(row + x)) {
                paint(row + x);
                ++x;
            }
            span(y, left, x - 1);
            Push(y, left, x - 1, s.dy);
            if (x - 1 > s.x2) {
                Push(y, s.x2 + 1, x - 1, -s.dy); // spilled past the parent on the right
            }
            for (++x; x <= s.x2 && !inside(row + x); ++x) {
            }
            left = x;
        } while (x <= s.x2);
    }
    return maxX >= minX ? LayerRect{minX, minY, maxX - minX + 1, maxY - minY + 1} : LayerRect{};
}

LayerRect FloodFillManager::StartFloodFill(std::span<engine::Rgba8> overwrite, int pos, engine::Rgba8 color) {
    // Created before the checks, so the member span is emptied on a throw as well as on a return.
    ClearOnExit clear{overwritePixels};
    if (pos < 0) {
        throw std::out_of_range("Less than 0!");
    }
    if (pos >= PixelCount()) {
        throw std::out_of_range("Too large index!");
    }
    if (overwrite.size() != areaReferencePixels->size()) {
        throw std::out_of_range("The fill layer's size differs from the line art's");
    }
    // Zero is the mark of a pixel no fill has touched, so it can't serve as a fill number. The
    // checks come first, so a refused request uses up no number.
    if (++fillNumber == 0) {
        // The numbers wrapped around: start the marks afresh (once every 65535 fills).
        std::fill(fillNumbers.begin(), fillNumbers.end(), 0);
        fillNumber = 1;
    }
    setColor = color;
    overwritePixels = overwrite;
    const auto index = static_cast<std::size_t>(pos);
    targetColor = (*areaReferencePixels)[index];
    if (!classes.empty()) {
        return Fill<std::uint8_t>(classes.data(), classes[index], pos % width, pos / width);
    }
    const auto* bits = reinterpret_cast<const std::uint32_t*>(areaReferencePixels->data());
    return Fill<std::uint32_t>(bits, Bits(targetColor), pos % width, pos / width);
}

} // namespace marivel::coloring

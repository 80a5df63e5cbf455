#pragma once

#include "activities/coloring/LayerRect.h"
#include "engine/render/Rgba8.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace marivel::coloring {

// The pixels of a layer that one change altered, kept compressed: runs of neighbouring pixels
// whose old colour and new colour each stay the same. Either side can be written back, so a
// stroke's undo step holds only what the stroke touched instead of two whole layers.
class PixelDiff {
public:
    PixelDiff() = default;

    // Compares `before` and `after` (both width x height, bottom-up) inside `area`.
    static PixelDiff Between(std::span<const engine::Rgba8> before, std::span<const engine::Rgba8> after,
                             int width, LayerRect area);

    // Writes the new (or the old) pixels into a layer of the same size.
    void WriteNew(std::span<engine::Rgba8> layer) const { Write(layer, true); }
    void WriteOld(std::span<engine::Rgba8> layer) const { Write(layer, false); }

    // The smallest rectangle holding every changed pixel (empty when nothing changed).
    LayerRect Bounds() const { return _bounds; }
    std::size_t RunCount() const { return _runs.size(); }
    std::size_t ByteSize() const { return sizeof(*this) + _runs.capacity() * sizeof(Run); }

private:
    struct Run {
        std::uint32_t start;
        std::uint32_t length;
        engine::Rgba8 oldColor;
        engine::Rgba8 newColor;
    };

    void Write(std::span<engine::Rgba8> layer, bool newSide) const;

    std::vector<Run> _runs;
    LayerRect _bounds;
};

} // namespace marivel::coloring

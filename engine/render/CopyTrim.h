#pragma once

#include <optional>

namespace engine {

// One textured copy: a source rectangle in texture pixels scaled onto a
// destination rectangle in target pixels.
struct TexturedCopy {
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
};

// Cuts a copy down to what can land on a target of width x height pixels.
// Nothing when no pixel of it can (SDL turns the destination into whole pixels
// by truncation, so a copy within two pixels of the target is kept).
// A scaled copy that sticks out of the target keeps only the source pixels
// whose images reach it, plus one on each side, and its destination shrinks
// to match, so every kept source pixel lands where it did at the same scale.
// SDL's software renderer scales a copy that sticks out into a scratch
// surface the size of its whole destination before it clips: for a ground
// strip of 12,000 x 650 pixels that is 30 MiB to clear, fill and throw away
// for the 2,340 columns that show. Copies at their own size are returned as
// they are (SDL clips those directly).
std::optional<TexturedCopy> TrimCopy(const TexturedCopy& copy, int width, int height);

} // namespace engine

#pragma once

#include "activities/coloring/ColorTheStoryDataManager.h"
#include "activities/coloring/LayerRect.h"
#include "activities/coloring/PixelDiff.h"
#include "activities/commands/Command.h"

#include <span>

namespace marivel::coloring {

// One finished brush stroke as an undo step. It keeps only what the stroke changed: the pixels of
// the working layer that differ from the committed layer inside `changed` (the rectangle painted
// since the two were last in line), with their old and new colours, compressed. Do writes the
// new side, Undo the old one; both leave the committed layer exactly as a whole copy would.
class Paint : public marivel::commands::Command {
public:
    // `workingPixels` is viewed, not copied. A layer of another size raises
    // std::invalid_argument.
    Paint(ColorTheStoryDataManager& dataManager, std::span<const engine::Rgba8> workingPixels,
          LayerRect changed);
    // The whole working layer as changed.
    Paint(ColorTheStoryDataManager& dataManager, std::span<const engine::Rgba8> workingPixels);

    void Do() override { _colorTheStoryDataManager.ApplyPaint(_diff, true); }
    void Undo() override { _colorTheStoryDataManager.ApplyPaint(_diff, false); }
    std::string ToString() const override { return "Paint"; }

    const PixelDiff& Diff() const { return _diff; }

private:
    ColorTheStoryDataManager& _colorTheStoryDataManager;
    PixelDiff _diff;
};

} // namespace marivel::coloring

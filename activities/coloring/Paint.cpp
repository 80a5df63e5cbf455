/*
 * Builds the undo step for a stroke by comparing the committed layer with the working one.
 * Construction changes neither layer, and it has to happen before the stroke is committed, or the
 * two would no longer differ.
 */
#include "activities/coloring/Paint.h"

#include <stdexcept>
#include <string>

namespace marivel::coloring {

namespace {
PixelDiff StrokeDiff(const ColorTheStoryDataManager& page, std::span<const engine::Rgba8> working,
                     LayerRect changed) {
    // Checked first, because the comparison uses the same positions in both layers. A throw here
    // leaves no half-made command.
    if (working.size() != page.GetPaintPixels().size()) {
        throw std::invalid_argument("A brush layer of " + std::to_string(working.size()) +
                                    " pixels does not fit the " + std::to_string(page.GetWidth()) + " x " +
                                    std::to_string(page.GetHeight()) + " page");
    }
    return PixelDiff::Between(page.GetPaintPixels(), working, page.GetWidth(), changed);
}
} // namespace

Paint::Paint(ColorTheStoryDataManager& dataManager, std::span<const engine::Rgba8> workingPixels,
             LayerRect changed)
    : _colorTheStoryDataManager(dataManager), _diff(StrokeDiff(dataManager, workingPixels, changed)) {}

// Comparing the whole page gives up the saving that a small rectangle brings.
Paint::Paint(ColorTheStoryDataManager& dataManager, std::span<const engine::Rgba8> workingPixels)
    : Paint(dataManager, workingPixels, LayerRect::Whole(dataManager.GetWidth(), dataManager.GetHeight())) {}

} // namespace marivel::coloring

#pragma once

#include "activities/coloring/ColorTheStoryDataManager.h"
#include "activities/commands/Command.h"

namespace marivel::coloring {

// A paint-bucket fill as one undo step. Each area of the bucket layer always holds one colour,
// so filling the area again with the colour it had when the command was made undoes it exactly.
class FillArea : public marivel::commands::Command {
public:
    FillArea(ColorTheStoryDataManager& dataManager, int pos, engine::Rgba8 newColor)
        : _colorTheStoryDataManager(dataManager), _pos(pos), _newColor(newColor),
          _originalColor(pos >= 0 && static_cast<std::size_t>(pos) < dataManager.GetFloodFillPixels().size()
                             ? dataManager.GetFloodFillPixels()[static_cast<std::size_t>(pos)]
                             : engine::Rgba8::Transparent()) {}

    void Do() override { _colorTheStoryDataManager.PerformFloodFill(_pos, _newColor); }
    void Undo() override { _colorTheStoryDataManager.PerformFloodFill(_pos, _originalColor); }
    std::string ToString() const override { return "FillArea " + std::to_string(_pos); }

private:
    ColorTheStoryDataManager& _colorTheStoryDataManager;
    int _pos;
    engine::Rgba8 _newColor;
    engine::Rgba8 _originalColor;
};

} // namespace marivel::coloring

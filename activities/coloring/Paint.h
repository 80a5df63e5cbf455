#pragma once

#include "activities/coloring/ColorTheStoryDataManager.h"
#include "activities/commands/Command.h"

namespace marivel::coloring {

// One finished brush stroke as an undo step: full copies of the committed brush layer before the
// stroke and of the working layer after it.
class Paint : public marivel::commands::Command {
public:
    Paint(ColorTheStoryDataManager& dataManager, ColorTheStoryDataManager::Pixels newPixels)
        : _colorTheStoryDataManager(dataManager), _oldPixels(dataManager.GetPaintPixels()),
          _newPixels(std::move(newPixels)) {}

    void Do() override { _colorTheStoryDataManager.SetPaintPixels(_newPixels); }
    void Undo() override { _colorTheStoryDataManager.SetPaintPixels(_oldPixels); }
    std::string ToString() const override { return "Paint"; }

private:
    ColorTheStoryDataManager& _colorTheStoryDataManager;
    ColorTheStoryDataManager::Pixels _oldPixels;
    ColorTheStoryDataManager::Pixels _newPixels;
};

} // namespace marivel::coloring

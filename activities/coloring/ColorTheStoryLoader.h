#pragma once

#include "activities/ActivityLoader.h"
#include "activities/coloring/ColorTheStoryController.h"

namespace marivel {

// Starts the ColorTheStory activity of a story whose activity type is "coloring_page".
class ColorTheStoryLoader : public ActivityLoader {
public:
    static constexpr const char* Key = "coloring_page";
    static constexpr const char* SceneName = "ColorTheStory";

    std::string GetName() const override { return Key; }
    engine::Routine<> Load(int storyId) override {
        return LoadActivity<coloring::ColorTheStoryController>(storyId, SceneName);
    }
};

} // namespace marivel

#pragma once

#include "activities/ActivityLoader.h"
#include "activities/memorymatch/StoryMemoryMatchController.h"

namespace marivel {

// Starts the StoryMemoryMatch activity of a story whose activity type is "memory_match".
class StoryMemoryMatchLoader : public ActivityLoader {
public:
    static constexpr const char* Key = "memory_match";
    static constexpr const char* SceneName = "StoryMemoryMatch";

    std::string GetName() const override { return Key; }
    engine::Routine<> Load(int storyId) override {
        return LoadActivity<memorymatch::StoryMemoryMatchController>(storyId, SceneName);
    }
};

} // namespace marivel

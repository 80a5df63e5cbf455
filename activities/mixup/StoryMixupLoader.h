#pragma once

#include "activities/ActivityLoader.h"
#include "activities/mixup/StoryMixupController.h"

namespace marivel {

// Starts the StoryMixup activity of a story whose activity type is "scene_arrange".
class StoryMixupLoader : public ActivityLoader {
public:
    static constexpr const char* Key = "scene_arrange";
    static constexpr const char* SceneName = "StoryMixup";

    std::string GetName() const override { return Key; }
    engine::Routine<> Load(int storyId) override {
        return LoadActivity<mixup::StoryMixupController>(storyId, SceneName);
    }
};

} // namespace marivel

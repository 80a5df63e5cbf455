#pragma once

#include "activities/ActivityLoader.h"

namespace marivel {

// Starts the StoryMixup activity of a story whose activity type is "scene_arrange".
class StoryMixupLoader : public ActivityLoader {
public:
    static constexpr const char* Key = "scene_arrange";
    static constexpr const char* SceneName = "StoryMixup";

    std::string GetName() const override { return Key; }
    engine::Routine<> Load(int storyId) override { return LoadNotBuilt(this, storyId, SceneName); }
};

} // namespace marivel

#pragma once

#include "activities/ActivityLoader.h"

namespace marivel {

// Starts the StickerStoryTime activity of a story whose activity type is "sticker_sheet".
class StickerStoryTimeLoader : public ActivityLoader {
public:
    static constexpr const char* Key = "sticker_sheet";
    static constexpr const char* SceneName = "StickerStoryTime";

    std::string GetName() const override { return Key; }
    engine::Routine<> Load(int storyId) override { return LoadNotBuilt(this, storyId, SceneName); }
};

} // namespace marivel

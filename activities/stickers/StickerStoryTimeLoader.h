#pragma once

#include "activities/ActivityLoader.h"
#include "activities/stickers/StickerStoryTimeController.h"

namespace marivel {

// Starts the StickerStoryTime activity of a story whose activity type is "sticker_sheet".
class StickerStoryTimeLoader : public ActivityLoader {
public:
    static constexpr const char* Key = "sticker_sheet";
    static constexpr const char* SceneName = "StickerStoryTime";

    std::string GetName() const override { return Key; }
    engine::Routine<> Load(int storyId) override {
        return LoadActivity<stickers::StickerStoryTimeController>(storyId, SceneName);
    }
};

} // namespace marivel

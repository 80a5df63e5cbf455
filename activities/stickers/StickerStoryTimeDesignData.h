#pragma once

#include "activities/stickers/StickerDesignData.h"
#include "engine/json/Json.h"

#include <map>
#include <string>
#include <vector>

namespace marivel::stickers {

// A story's sticker sheet, read from "sticker_sheet_story{0}.json".
struct StickerStoryTimeDesignData {
    static constexpr const char* FileNameFormat = "sticker_sheet_story{0}.json";

    std::string story;
    // Exactly "left" and "right": catalog keys of the two background halves.
    std::map<std::string, std::string> background_images;
    std::string background_music;
    std::vector<StickerDesignData> stickers;

    static std::string FileNameForStory(int storyNumber) {
        return "sticker_sheet_story" + std::to_string(storyNumber) + ".json";
    }

    // Empty when the sheet can be used; otherwise why not (no "left" or "right" half, or an image
    // name listed twice, which would make two designs one identity).
    std::string Problem() const;

    static void Describe(engine::json::Fields<StickerStoryTimeDesignData>& f) {
        f.Field("story", &StickerStoryTimeDesignData::story);
        f.Field("background_images", &StickerStoryTimeDesignData::background_images);
        f.Field("background_music", &StickerStoryTimeDesignData::background_music);
        f.Field("stickers", &StickerStoryTimeDesignData::stickers);
    }
};

} // namespace marivel::stickers

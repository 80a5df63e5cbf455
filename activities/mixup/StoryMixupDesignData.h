#pragma once

#include "engine/json/Json.h"

#include <string>
#include <vector>

namespace marivel::mixup {

// One photo of a picture mix-up: its picture's catalog name and the 0-based slot it belongs in
// (slot n shows the number n + 1).
struct PhotoDesignData {
    std::string image;
    int index = 0;

    static void Describe(engine::json::Fields<PhotoDesignData>& f) {
        f.Field("image", &PhotoDesignData::image);
        f.Field("index", &PhotoDesignData::index);
    }
};

// A story's picture mix-up, read from "scene_arrange_story{0}.json".
struct StoryMixupDesignData {
    // The analytics element of the activity: the record's full type name as the content knows it.
    static constexpr const char* ElementName = "StoryMixup.StoryMixupDesignData";
    // The table has places for this many photos.
    static constexpr std::size_t MaxPhotos = 10;

    std::string story;
    std::string background_music;
    // In the order they are laid out on the table and shown in the win show.
    std::vector<PhotoDesignData> photos;

    static void Describe(engine::json::Fields<StoryMixupDesignData>& f) {
        f.Field("story", &StoryMixupDesignData::story);
        f.Field("background_music", &StoryMixupDesignData::background_music);
        f.Field("photos", &StoryMixupDesignData::photos);
    }
};

} // namespace marivel::mixup

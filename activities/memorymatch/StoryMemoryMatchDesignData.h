#pragma once

#include "engine/json/Fields.h"

#include <map>
#include <string>
#include <vector>

namespace marivel::memorymatch {

// One card of a memory match: its face picture, its pair id (two cards match when their
// `index` values are equal) and the first level (1 to 3) that deals it.
struct CardDesignData {
    std::string image;
    int index = 0;
    int level = 1;

    static void Describe(engine::json::Fields<CardDesignData>& f) {
        f.Field("image", &CardDesignData::image);
        f.Field("index", &CardDesignData::index);
        f.Field("level", &CardDesignData::level);
    }
};

// A story's memory match, read from "memory_match_story{0}.json".
struct StoryMemoryMatchDesignData {
    // The analytics element of the activity: the record's full type name as the content knows it.
    static constexpr const char* ElementName = "StoryMemoryMatch.StoryMemoryMatchDesignData";

    std::string story;
    std::map<std::string, std::string> background_images; // "left" and "right"
    std::string drawer_image;
    std::string slot_image;
    std::string background_music;
    std::string card_background;
    std::vector<CardDesignData> cards; // in file order

    std::string Background(const std::string& side) const {
        auto found = background_images.find(side);
        return found == background_images.end() ? std::string() : found->second;
    }

    static void Describe(engine::json::Fields<StoryMemoryMatchDesignData>& f) {
        f.Field("story", &StoryMemoryMatchDesignData::story);
        f.Field("background_images", &StoryMemoryMatchDesignData::background_images);
        f.Field("drawer_image", &StoryMemoryMatchDesignData::drawer_image);
        f.Field("slot_image", &StoryMemoryMatchDesignData::slot_image);
        f.Field("background_music", &StoryMemoryMatchDesignData::background_music);
        f.Field("card_background", &StoryMemoryMatchDesignData::card_background);
        f.Field("cards", &StoryMemoryMatchDesignData::cards);
    }
};

} // namespace marivel::memorymatch

#pragma once

#include "engine/json/Fields.h"
#include "engine/render/Rgba8.h"

#include <string>
#include <vector>

namespace marivel::coloring {

// One palette colour of a colouring page (bytes 0..255; used with alpha 255).
struct ColorDesignData {
    int r = 0;
    int g = 0;
    int b = 0;

    engine::Rgba8 ToColor() const;

    static void Describe(engine::json::Fields<ColorDesignData>& f) {
        f.Field("r", &ColorDesignData::r);
        f.Field("g", &ColorDesignData::g);
        f.Field("b", &ColorDesignData::b);
    }
};

// A story's colouring page, read from "coloring_page_story{0}.json".
struct ColorTheStoryDesignData {
    // The analytics element of the activity: the record's full type name as the content knows it.
    static constexpr const char* ElementName = "ColorTheStory.ColorTheStoryDesignData";

    std::string story;
    std::string background_image;
    std::string background_music;
    std::vector<ColorDesignData> colors; // in display order

    std::vector<engine::Rgba8> Palette() const;

    static void Describe(engine::json::Fields<ColorTheStoryDesignData>& f) {
        f.Field("story", &ColorTheStoryDesignData::story);
        f.Field("background_image", &ColorTheStoryDesignData::background_image);
        f.Field("background_music", &ColorTheStoryDesignData::background_music);
        f.Field("colors", &ColorTheStoryDesignData::colors);
    }
};

} // namespace marivel::coloring

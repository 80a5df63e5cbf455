#pragma once

#include "engine/json/Json.h"

#include <string>

namespace marivel::stickers {

// One sticker of a story's sticker sheet. Its "image" is also its identity: saved stickers name
// their design by it.
struct StickerDesignData {
    std::string image;
    std::string blur_image;
    float start_scale = 1.0f;
    float min_scale = 1.0f;
    float max_scale = 1.0f;
    int max_available = 0;
    bool is_background_sticker = false;

    const std::string& GetGuid() const { return image; }

    static void Describe(engine::json::Fields<StickerDesignData>& f) {
        f.Field("image", &StickerDesignData::image);
        f.Field("blur_image", &StickerDesignData::blur_image);
        f.Field("start_scale", &StickerDesignData::start_scale);
        f.Field("min_scale", &StickerDesignData::min_scale);
        f.Field("max_scale", &StickerDesignData::max_scale);
        f.Field("max_available", &StickerDesignData::max_available);
        f.Field("is_background_sticker", &StickerDesignData::is_background_sticker);
    }
};

} // namespace marivel::stickers

#pragma once

#include "activities/stickers/StickerDesignData.h"
#include "engine/core/Event.h"
#include "engine/json/Json.h"

#include <memory>
#include <string>

namespace marivel::stickers {

// A point of the sticker layer; the depth component is kept only so positions compare and print
// as three-component points.
struct StickerPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend bool operator==(const StickerPoint&, const StickerPoint&) = default;
};

// One placed sticker. Records are shared between the scene model and the commands that act on
// them, so a sticker out of the scene (deleted, or its creation undone) can come back unchanged.
class StickerData {
public:
    int id = 0;
    int sortOrder = 0;
    float xPosition = 0.0f;
    float yPosition = 0.0f;
    // The requested scale, stored unclamped; the picture clamps it to the design's bounds.
    float scale = 1.0f;
    bool isMirrored = false;
    std::string designDataGuid;
    // The design; set at construction, resolved from designDataGuid on restore. Not saved.
    std::shared_ptr<const StickerDesignData> designData;

    // Raised after every setter, also when the value did not change.
    engine::Event<> EventUpdate;

    StickerData() = default;
    StickerData(int id, std::shared_ptr<const StickerDesignData> design);

    void SetPosition(StickerPoint position);
    void SetScale(float value);
    // Plays "StickerFlip" before the update.
    void SetIsMirrored(bool value);
    // A background sticker keeps 0 whatever it is given.
    void SetSortOrder(int value);
    StickerPoint GetPosition() const { return {xPosition, yPosition, 0.0f}; }
    bool IsBackground() const { return designData && designData->is_background_sticker; }

    static void Describe(engine::json::Fields<StickerData>& f) {
        f.Field("id", &StickerData::id);
        f.Field("sortOrder", &StickerData::sortOrder);
        f.Field("xPosition", &StickerData::xPosition);
        f.Field("yPosition", &StickerData::yPosition);
        f.Field("scale", &StickerData::scale);
        f.Field("isMirrored", &StickerData::isMirrored);
        f.Field("designDataGuid", &StickerData::designDataGuid);
    }
};

using StickerDataPtr = std::shared_ptr<StickerData>;

} // namespace marivel::stickers

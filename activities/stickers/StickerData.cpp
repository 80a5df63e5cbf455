/*
 * Changes a placed sticker through setters that store the value first and then raise EventUpdate,
 * so listeners read the new state.
 */
#include "activities/stickers/StickerData.h"

#include "activities/ActivitySounds.h"

namespace marivel::stickers {

// designDataGuid is declared before designData, so the image is read before the pointer is moved
// away.
StickerData::StickerData(int stickerId, std::shared_ptr<const StickerDesignData> design)
    : id(stickerId), designDataGuid(design ? design->image : std::string()), designData(std::move(design)) {
    if (designData) {
        scale = designData->start_scale;
    }
}

void StickerData::SetPosition(StickerPoint position) {
    xPosition = position.x;
    yPosition = position.y;
    EventUpdate.Invoke();
}

void StickerData::SetScale(float value) {
    scale = value;
    EventUpdate.Invoke();
}

void StickerData::SetIsMirrored(bool value) {
    isMirrored = value;
    ActivitySounds::Play("StickerFlip");
    EventUpdate.Invoke();
}

void StickerData::SetSortOrder(int value) {
    sortOrder = IsBackground() ? 0 : value;
    EventUpdate.Invoke();
}

} // namespace marivel::stickers

#pragma once

#include "activities/commands/CommandGroup.h"
#include "activities/stickers/StickerDataManager.h"

#include <memory>

namespace marivel::stickers {

// Turns the end of a touch on a sticker picture into one undo step: the changes that the touch
// made to the picture, compared with the sticker's stored state.
class StickerTouchCommit {
public:
    static constexpr float MinDistanceChangeRegistered = 10.0f;
    static constexpr float MinScaleChangeRegistered = 0.05f;

    // What the picture shows when the touch ends.
    struct PictureState {
        bool isTemporary = false; // a sticker just dragged out of the drawer
        StickerPoint localPosition;
        float localVerticalScale = 1.0f;
        int siblingIndex = 0;
    };

    // The group to run through the history, or null when the touch changed nothing. A temporary
    // sticker is taken out of the scene at once (the group's first command puts it back).
    static std::shared_ptr<marivel::commands::CommandGroup>
    Build(StickerDataManager& model, const StickerDataPtr& sticker, const PictureState& picture);
};

} // namespace marivel::stickers

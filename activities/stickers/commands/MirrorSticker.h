/*
 * Sets a sticker's mirroring to a stored target value on Do and restores the earlier value on
 * Undo. Because it never toggles, repeating Do gives the same result.
 */
#pragma once

#include "activities/commands/Command.h"
#include "activities/stickers/commands/StickerCommandText.h"

namespace marivel::stickers::commands {

// Flips a sticker left to right (or back); each way plays "StickerFlip".
class MirrorSticker : public marivel::commands::Command {
public:
    MirrorSticker(StickerDataPtr sticker, bool newIsMirrored)
        : _stickerData(std::move(sticker)), _originalIsMirrored(_stickerData->isMirrored),
          _newIsMirrored(newIsMirrored) {}

    void Do() override { _stickerData->SetIsMirrored(_newIsMirrored); }
    void Undo() override { _stickerData->SetIsMirrored(_originalIsMirrored); }
    std::string ToString() const override {
        return ChangeText("MirrorSticker", *_stickerData, _originalIsMirrored, _newIsMirrored);
    }

private:
    // Must stay declared before _originalIsMirrored, which is initialized from it.
    StickerDataPtr _stickerData;
    bool _originalIsMirrored;
    bool _newIsMirrored;
};

} // namespace marivel::stickers::commands

/*
 * An undoable scale change: the constructor records the sticker's scale at that moment, and Do and
 * Undo set the new or the recorded value on the same shared sticker data.
 */
#pragma once

#include "activities/commands/Command.h"
#include "activities/stickers/commands/StickerCommandText.h"

namespace marivel::stickers::commands {

// Changes a sticker's requested scale.
class ScaleSticker : public marivel::commands::Command {
public:
    ScaleSticker(StickerDataPtr sticker, float newScale)
        : _stickerData(std::move(sticker)), _originalScale(_stickerData->scale), _newScale(newScale) {}

    void Do() override { _stickerData->SetScale(_newScale); }
    void Undo() override { _stickerData->SetScale(_originalScale); }
    std::string ToString() const override {
        return ChangeText("ScaleSticker", *_stickerData, _originalScale, _newScale);
    }

private:
    // Must stay declared before _originalScale: members initialise in declaration order, and that
    // one reads the scale through this pointer.
    StickerDataPtr _stickerData;
    float _originalScale;
    float _newScale;
};

} // namespace marivel::stickers::commands

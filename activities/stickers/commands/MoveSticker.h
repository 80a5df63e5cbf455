#pragma once

#include "activities/commands/Command.h"
#include "activities/stickers/commands/StickerCommandText.h"

namespace marivel::stickers::commands {

// Moves a sticker from where it was when the command was made to a new place.
class MoveSticker : public marivel::commands::Command {
public:
    MoveSticker(StickerDataPtr sticker, StickerPoint newPosition)
        : _stickerData(std::move(sticker)), _originalPosition(_stickerData->GetPosition()),
          _newPosition(newPosition) {}

    void Do() override { _stickerData->SetPosition(_newPosition); }
    void Undo() override { _stickerData->SetPosition(_originalPosition); }
    std::string ToString() const override {
        return ChangeText("MoveSticker", *_stickerData, _originalPosition, _newPosition);
    }

private:
    StickerDataPtr _stickerData;
    StickerPoint _originalPosition;
    StickerPoint _newPosition;
};

} // namespace marivel::stickers::commands

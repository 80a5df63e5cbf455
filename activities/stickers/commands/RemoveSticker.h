#pragma once

#include "activities/commands/Command.h"
#include "activities/stickers/StickerDataManager.h"

namespace marivel::stickers::commands {

// Takes a sticker out of the scene; Undo puts the very same record back with its id, place,
// scale, mirroring and stacking position.
class RemoveSticker : public marivel::commands::Command {
public:
    RemoveSticker(StickerDataManager& model, StickerDataPtr sticker)
        : _stickerDataManager(model), _stickerData(std::move(sticker)) {}

    void Do() override { _stickerDataManager.Remove(_stickerData->id); }
    void Undo() override { _stickerDataManager.Add(_stickerData); }
    std::string ToString() const override { return "RemoveSticker " + std::to_string(_stickerData->id); }

private:
    StickerDataManager& _stickerDataManager;
    StickerDataPtr _stickerData;
};

} // namespace marivel::stickers::commands

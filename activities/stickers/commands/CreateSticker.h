#pragma once

#include "activities/commands/Command.h"
#include "activities/stickers/StickerDataManager.h"

namespace marivel::stickers::commands {

// Puts a sticker into the scene. Made with a design, the first Do creates the sticker with a
// fresh id on top of the stack and every later Do (redo) puts that same sticker back; made with
// an existing sticker (dragged out of the drawer), every Do puts it back.
class CreateSticker : public marivel::commands::Command {
public:
    CreateSticker(StickerDataManager& model, StickerDataManager::DesignPtr design)
        : _stickerDataManager(model), _stickerDesignData(std::move(design)) {}
    CreateSticker(StickerDataManager& model, StickerDataPtr sticker)
        : _stickerDataManager(model), _stickerDesignData(sticker ? sticker->designData : nullptr),
          _stickerData(std::move(sticker)) {}

    void Do() override {
        if (_stickerData) {
            _stickerDataManager.Add(_stickerData);
        } else {
            _stickerData = _stickerDataManager.CreateStickerData(_stickerDesignData);
        }
    }
    void Undo() override {
        if (_stickerData) {
            _stickerDataManager.Remove(_stickerData->id);
        }
    }
    std::string ToString() const override {
        return "CreateSticker " + (_stickerData ? std::to_string(_stickerData->id) : std::string());
    }
    // Empty until the first Do of a command made with a design.
    const StickerDataPtr& GetStickerData() const { return _stickerData; }

private:
    StickerDataManager& _stickerDataManager;
    StickerDataManager::DesignPtr _stickerDesignData;
    StickerDataPtr _stickerData;
};

} // namespace marivel::stickers::commands

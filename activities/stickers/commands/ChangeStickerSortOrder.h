/*
 * Stores the stacking position before and after a change, and passes one or the other to the model
 * on Do and Undo.
 */
#pragma once

#include "activities/commands/Command.h"
#include "activities/stickers/StickerDataManager.h"
#include "activities/stickers/commands/StickerCommandText.h"

namespace marivel::stickers::commands {

// Moves a sticker to another stacking position; the model shifts the stickers in between.
class ChangeStickerSortOrder : public marivel::commands::Command {
public:
    // The sticker must not be null, and its current position becomes the undo target, so build the
    // command before the order changes.
    ChangeStickerSortOrder(StickerDataManager& model, StickerDataPtr sticker, int newSortPosition)
        : _stickerDataManager(model), _stickerData(std::move(sticker)),
          _originalSortPosition(_stickerData->sortOrder), _newSortPosition(newSortPosition) {}

    void Do() override { _stickerDataManager.ChangeSortOrderFor(_stickerData, _newSortPosition); }
    void Undo() override { _stickerDataManager.ChangeSortOrderFor(_stickerData, _originalSortPosition); }
    std::string ToString() const override {
        return ChangeText("ChangeStickerSortOrder", *_stickerData, _originalSortPosition, _newSortPosition);
    }

private:
    StickerDataManager& _stickerDataManager;
    // Keep this declared ahead of _originalSortPosition, whose initializer reads through it after
    // the parameter has been moved from.
    StickerDataPtr _stickerData;
    int _originalSortPosition;
    int _newSortPosition;
};

} // namespace marivel::stickers::commands

/*
 * Compares a sticker's stored position, scale and stacking index with what its picture shows, and
 * collects one command for each difference that counts. Nothing in the returned group has run yet;
 * the caller has to run it for the model to change.
 */
#include "activities/stickers/StickerTouchCommit.h"

#include "activities/stickers/commands/ChangeStickerSortOrder.h"
#include "activities/stickers/commands/CreateSticker.h"
#include "activities/stickers/commands/MoveSticker.h"
#include "activities/stickers/commands/ScaleSticker.h"

#include <cmath>

namespace marivel::stickers {

std::shared_ptr<marivel::commands::CommandGroup> StickerTouchCommit::Build(StickerDataManager& model,
                                                                           const StickerDataPtr& sticker,
                                                                           const PictureState& picture) {
    using namespace stickers::commands;
    // Everything is compared with the state before any command below runs.
    const StickerPoint storedPosition = sticker->GetPosition();
    const float storedScale = sticker->scale;
    const int storedSortOrder = sticker->sortOrder;

    std::vector<std::shared_ptr<marivel::commands::Command>> list;
    // Removing first lets CreateSticker's Do add the sticker without it being present already. Its
    // command leads the list, so later ones act on a sticker that is back in the scene.
    if (picture.isTemporary) {
        model.Remove(sticker->id);
        list.push_back(std::make_shared<CreateSticker>(model, sticker));
    }
    const float dx = storedPosition.x - picture.localPosition.x;
    const float dy = storedPosition.y - picture.localPosition.y;
    const float dz = storedPosition.z - picture.localPosition.z;
    // The comparison is strict: an offset of (6, 8, 0) measures exactly 10 and records no move.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) > MinDistanceChangeRegistered) {
        list.push_back(std::make_shared<MoveSticker>(sticker, picture.localPosition));
    }
    // From a stored 1.0, a picture at 1.04 records nothing, while 1.1 does.
    if (std::fabs(storedScale - picture.localVerticalScale) > MinScaleChangeRegistered) {
        list.push_back(std::make_shared<ScaleSticker>(sticker, picture.localVerticalScale));
    }
    if (storedSortOrder != picture.siblingIndex) {
        list.push_back(std::make_shared<ChangeStickerSortOrder>(model, sticker, picture.siblingIndex));
    }
    if (list.empty()) {
        return nullptr;
    }
    return std::make_shared<marivel::commands::CommandGroup>(std::move(list));
}

} // namespace marivel::stickers

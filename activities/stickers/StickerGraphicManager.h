#pragma once

#include "activities/stickers/StickerDataManager.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <map>
#include <vector>

namespace engine {
class Transform;
}

namespace marivel::stickers {

class StickerGraphic;

// Owns the pictures of the sticker layer: creates and removes them as the model adds and
// removes stickers, rebuilds the layer after a restore, and relays the pictures' reports.
class StickerGraphicManager {
public:
    engine::Event<const StickerDataPtr&, StickerGraphic&> EventStickerGraphicUpdate;
    engine::Event<const StickerDataPtr&> EventStickerGraphicTap;
    engine::Event<StickerGraphic&> EventStickerTouchStart;
    engine::Event<StickerGraphic&> EventStickerTouchEnd;

    StickerGraphicManager(engine::Transform* parentTransform, StickerDataManager* stickerDataManager);
    ~StickerGraphicManager();
    StickerGraphicManager(const StickerGraphicManager&) = delete;
    StickerGraphicManager& operator=(const StickerGraphicManager&) = delete;

    // The model's add: the picture of the sticker under the layer, from the cached sprites of
    // its design's "image" and "blur_image".
    void CreateGraphic(const StickerDataPtr& stickerData);
    // The model's remove.
    void Remove(const StickerDataPtr& stickerData);
    // The picture of that sticker's id; std::out_of_range when there is none.
    StickerGraphic* GetGraphicByData(const StickerDataPtr& stickerData) const;
    // The model's restore: every picture goes, the list is sorted in place by sort order and
    // the pictures are made again in that order.
    void OnDataSourceUpdated(std::vector<StickerDataPtr>& stickerDataset);
    static bool SortStickerDataBySortOrder(const StickerDataPtr& a, const StickerDataPtr& b) {
        return a->sortOrder < b->sortOrder;
    }

    const std::vector<engine::Ref<StickerGraphic>>& graphics() const { return _stickerGraphics; }

    void Dispose();

private:
    struct Relays {
        int finish = 0, tap = 0, start = 0, end = 0;
    };
    void Unsubscribe(StickerGraphic& graphic);

    std::vector<engine::Ref<StickerGraphic>> _stickerGraphics;
    std::map<int, engine::Ref<StickerGraphic>> _stickerGraphicsByStickerDataId;
    std::map<int, Relays> _relays;
    engine::Transform* _parentTransform = nullptr;
    StickerDataManager* _stickerDataManager = nullptr;
};

} // namespace marivel::stickers

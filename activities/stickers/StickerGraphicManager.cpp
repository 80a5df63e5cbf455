/*
 * Keeps one picture per sticker record and passes the pictures' events on under the layer's own
 * events. CreateGraphic, Remove and OnDataSourceUpdated keep three collections in step: the list
 * of pictures, the lookup by sticker id and the subscription ids by the same key. Touch start and
 * end are relayed with the picture alone, while tap and finish first look the record up in the
 * model. Dispose cuts all these ties and is also what the destructor runs.
 */
#include "activities/stickers/StickerGraphicManager.h"

#include "activities/stickers/StickerGraphic.h"
#include "core/assets/AssetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace marivel::stickers {

// Both pointers are borrowed, not owned; they are held until Dispose clears them.
StickerGraphicManager::StickerGraphicManager(engine::Transform* parentTransform,
                                             StickerDataManager* stickerDataManager)
    : _parentTransform(parentTransform), _stickerDataManager(stickerDataManager) {}

StickerGraphicManager::~StickerGraphicManager() {
    Dispose();
}

void StickerGraphicManager::CreateGraphic(const StickerDataPtr& stickerData) {
    if (!stickerData || !stickerData->designData) {
        return;
    }
    const auto& design = *stickerData->designData;
    auto* graphic =
        StickerGraphic::Create(stickerData, AssetManager::GetCachedSprite(design.image),
                               AssetManager::GetCachedSprite(design.blur_image), _parentTransform);
    // Nothing has been registered yet at this point, so a failed picture leaves the collections
    // untouched and a later GetGraphicByData for this id throws.
    if (!graphic) {
        engine::Log::Error("The picture of sticker " + std::to_string(stickerData->id) +
                           " could not be made");
        return;
    }
    graphic->gameObject()->setName("Sticker " + std::to_string(stickerData->id));
    Relays relays;
    relays.start =
        graphic->EventTouchStart.Subscribe([this](StickerGraphic& g) { EventStickerTouchStart.Invoke(g); });
    relays.end =
        graphic->EventTouchEnd.Subscribe([this](StickerGraphic& g) { EventStickerTouchEnd.Invoke(g); });
    // Tap and finish hand out the model's record for the id. That id must still be in the model
    // when they fire, or the lookup raises std::out_of_range out of the event.
    relays.tap = graphic->EventTap.Subscribe([this](StickerGraphic& g) {
        if (_stickerDataManager) {
            EventStickerGraphicTap.Invoke(_stickerDataManager->GetStickerDataById(g.stickerDataId));
        }
    });
    relays.finish = graphic->EventFinishUpdate.Subscribe([this](StickerGraphic& g) {
        if (_stickerDataManager) {
            EventStickerGraphicUpdate.Invoke(_stickerDataManager->GetStickerDataById(g.stickerDataId), g);
        }
    });
    _relays[stickerData->id] = relays;
    engine::Ref<StickerGraphic> ref(graphic);
    _stickerGraphics.push_back(ref);
    _stickerGraphicsByStickerDataId[stickerData->id] = ref;
}

// Finds the subscriptions by stickerDataId, which a picture keeps after its own Dispose, so this
// also works after StickerGraphic::Remove. A second call finds no entry and returns.
void StickerGraphicManager::Unsubscribe(StickerGraphic& graphic) {
    auto it = _relays.find(graphic.stickerDataId);
    if (it == _relays.end()) {
        return;
    }
    graphic.EventTouchStart.Unsubscribe(it->second.start);
    graphic.EventTouchEnd.Unsubscribe(it->second.end);
    graphic.EventTap.Unsubscribe(it->second.tap);
    graphic.EventFinishUpdate.Unsubscribe(it->second.finish);
    _relays.erase(it);
}

void StickerGraphicManager::Remove(const StickerDataPtr& stickerData) {
    auto it = _stickerGraphicsByStickerDataId.find(stickerData->id);
    if (it == _stickerGraphicsByStickerDataId.end()) {
        engine::Log::Error("No picture of sticker " + std::to_string(stickerData->id) + " to remove");
        return;
    }
    // A copy, because the map entry is erased below while the list still has to be searched for
    // the same picture.
    engine::Ref<StickerGraphic> ref = it->second;
    if (auto* graphic = ref.Get()) {
        // Its touch ends without a finish, which the relay still passes on; then it goes.
        graphic->Remove();
        Unsubscribe(*graphic);
    }
    // Covers a picture that was already destroyed: Unsubscribe did not run for it, so its entry
    // would otherwise stay behind.
    _relays.erase(stickerData->id);
    _stickerGraphicsByStickerDataId.erase(it);
    // Sweeps out this picture and also any reference whose picture no longer exists.
    std::erase_if(_stickerGraphics, [&](const engine::Ref<StickerGraphic>& r) { return r == ref || !r; });
}

StickerGraphic* StickerGraphicManager::GetGraphicByData(const StickerDataPtr& stickerData) const {
    auto it = _stickerGraphicsByStickerDataId.find(stickerData->id);
    // An entry whose picture has been destroyed counts as missing too, so the returned pointer is
    // not null.
    if (it == _stickerGraphicsByStickerDataId.end() || !it->second) {
        throw std::out_of_range("no picture of sticker " + std::to_string(stickerData->id));
    }
    return it->second.Get();
}

void StickerGraphicManager::OnDataSourceUpdated(std::vector<StickerDataPtr>& stickerDataset) {
    // Loops over a copy, since removing a touched picture raises its touch end, and a handler that
    // changed the list would upset a loop over the original.
    auto current = _stickerGraphics;
    for (auto& ref : current) {
        if (auto* graphic = ref.Get()) {
            graphic->Remove();
            Unsubscribe(*graphic);
        }
    }
    _stickerGraphics.clear();
    _stickerGraphicsByStickerDataId.clear();
    _relays.clear();
    // Stable, so stickers with equal sort orders, such as several backgrounds at 0, keep their
    // relative order. Creating from the lowest up lets each picture take its sibling index with
    // those below it already in place.
    std::stable_sort(stickerDataset.begin(), stickerDataset.end(), SortStickerDataBySortOrder);
    for (const auto& sticker : stickerDataset) {
        CreateGraphic(sticker);
    }
}

void StickerGraphicManager::Dispose() {
    for (auto& ref : _stickerGraphics) {
        if (auto* graphic = ref.Get()) {
            // The reverse of the order in Remove: relays go first, so a touch ended by the
            // picture's Dispose is not passed on. The picture objects themselves are not destroyed
            // here.
            Unsubscribe(*graphic);
            graphic->Dispose();
        }
    }
    _stickerGraphics.clear();
    _stickerGraphicsByStickerDataId.clear();
    _relays.clear();
    _parentTransform = nullptr;
    _stickerDataManager = nullptr;
}

} // namespace marivel::stickers

#pragma once

#include "activities/stickers/StickerData.h"
#include "activities/stickers/StickerDesignData.h"
#include "engine/core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace marivel::stickers {

// The sticker scene's model: the placed stickers with their ids and stacking order, the sheet's
// designs, usage counts per design and the change events. It has no user interface; the picture
// layer and the drawer follow its events.
class StickerDataManager {
public:
    using DesignPtr = std::shared_ptr<const StickerDesignData>;

    engine::Event<StickerDataPtr> EventAddStickerData;
    engine::Event<StickerDataPtr> EventRemoveStickerData;
    // The list itself: the picture layer sorts it in place by sort order as it rebuilds.
    engine::Event<std::vector<StickerDataPtr>&> EventDataUpdated;

    explicit StickerDataManager(const std::vector<StickerDesignData>& designs);

    // A new sticker of the design with the next id, on top of the stack (at 0 for a background
    // design).
    StickerDataPtr CreateStickerData(const DesignPtr& designData);
    // Puts a sticker into the scene at its own sort order, moving the others at or above it up
    // one; serves new stickers and stickers that come back through undo.
    void Add(const StickerDataPtr& stickerData);
    // Takes the sticker out; those above it move down one. Plays "StickerDelete".
    // An id that is not in the scene raises std::out_of_range.
    void Remove(int id);
    void ChangeSortOrderFor(const StickerDataPtr& stickerData, int targetSortOrder);

    static void IncreaseSortOrderOfRange(const std::vector<StickerDataPtr>& stickers, int start, int end);
    static void ReduceSortOrderOfRange(const std::vector<StickerDataPtr>& stickers, int start, int end);

    std::vector<DesignPtr> GetStickerDesignDataset() const { return _stickerDesignDataset; }
    // The design with that image name, or null.
    DesignPtr GetDesignByGuid(const std::string& image) const;
    // Raises std::out_of_range for an id that is not in the scene.
    StickerDataPtr GetStickerDataById(int id) const;
    int GetDesignDataUsages(const DesignPtr& design) const;
    bool IsStickerTypeStillAvailable(const DesignPtr& design) const;

    const std::vector<StickerDataPtr>& Stickers() const { return _stickerDataset; }
    int HighestId() const { return _highestId; }

    // The save text: one compact object, "_highestId" then "_stickerDataset".
    std::string Serialize() const;
    // The same without the stickers of the given ids (ones not yet placed by the child).
    std::string Serialize(const std::vector<int>& leftOut) const;

    struct RestoreResult {
        bool ok = false;            // the text was a save of this shape
        std::string error;          // why not, when !ok
        int droppedStickers = 0;    // stickers whose design the sheet no longer lists
        int renumberedStickers = 0; // stickers whose id repeated another's and got a fresh one
    };
    // Restores a save onto a model that holds no stickers yet. A text that does not read leaves
    // the model as it was and reports why.
    RestoreResult Deserialize(const std::string& json);

    void Dispose();

private:
    std::vector<StickerDataPtr> OthersThan(const StickerDataPtr& sticker) const;
    // Sort orders 0, 1, 2 ... in stacking order, background stickers at 0.
    void RenumberSortOrdersDensely();

    int _highestId = -1;
    std::vector<StickerDataPtr> _stickerDataset;
    std::map<int, StickerDataPtr> _stickerDataById;
    std::vector<DesignPtr> _stickerDesignDataset;
    std::map<std::string, DesignPtr> _stickerDesignDataByGuid;
};

} // namespace marivel::stickers

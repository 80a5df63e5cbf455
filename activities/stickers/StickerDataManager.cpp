/*
 * Keeps the stickers of a scene in a list and an id index, and keeps their sort orders in step as
 * stickers come, go and move. Creation runs through Add; Add and Remove shift the neighbours'
 * orders so that the stack stays without holes. The add, remove and restore events are raised
 * after the list and orders are settled. Saving writes the records with the highest id; restoring
 * replaces the list, finds the designs again by image and renumbers the stack.
 */
#include "activities/stickers/StickerDataManager.h"

#include "activities/ActivitySounds.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace marivel::stickers {

namespace {

// The save file's shape: members in this order, nothing else.
struct StickerSaveRecord {
    int _highestId = -1;
    std::vector<StickerDataPtr> _stickerDataset;

    static void Describe(engine::json::Fields<StickerSaveRecord>& f) {
        f.Field("_highestId", &StickerSaveRecord::_highestId);
        f.Field("_stickerDataset", &StickerSaveRecord::_stickerDataset);
    }
};

} // namespace

StickerDataManager::StickerDataManager(const std::vector<StickerDesignData>& designs) {
    for (const StickerDesignData& design : designs) {
        // Both containers share one copy of a design, because GetDesignDataUsages compares
        // pointers, not contents. If two designs have the same image, the lookup keeps the later
        // one.
        auto copy = std::make_shared<const StickerDesignData>(design);
        _stickerDesignDataset.push_back(copy);
        _stickerDesignDataByGuid[copy->image] = copy;
    }
}

StickerDataPtr StickerDataManager::CreateStickerData(const DesignPtr& designData) {
    ++_highestId;
    auto sticker = std::make_shared<StickerData>(_highestId, designData);
    // Asks for the top place: with orders 0 to 2 in the scene it gets 3. A background gets 0
    // instead, and Add then shifts the others up.
    sticker->SetSortOrder(static_cast<int>(_stickerDataset.size()));
    Add(sticker);
    return sticker;
}

void StickerDataManager::Add(const StickerDataPtr& stickerData) {
    if (!stickerData) {
        return;
    }
    if (_stickerDataById.contains(stickerData->id)) {
        // The same record twice would break the stacking order; the history never does this.
        engine::Log::Error("StickerDataManager: sticker " + std::to_string(stickerData->id) +
                           " is already in the scene");
        return;
    }
    // Copied before the push so that the newcomer keeps its order while the others move. Adding a
    // record with order 1 to orders 0, 1 and 2 turns those into 0, 2 and 3.
    std::vector<StickerDataPtr> others = _stickerDataset;
    _stickerDataset.push_back(stickerData);
    _stickerDataById[stickerData->id] = stickerData;
    // A returning record may carry an id above the counter; CreateStickerData must not hand that
    // id out again.
    _highestId = std::max(_highestId, stickerData->id);
    IncreaseSortOrderOfRange(others, stickerData->sortOrder, static_cast<int>(_stickerDataset.size()));
    EventAddStickerData.Invoke(stickerData);
}

void StickerDataManager::Remove(int id) {
    // Throws for an unknown id before anything changes. The local pointer keeps the record alive
    // after both containers let go of it.
    StickerDataPtr sticker = GetStickerDataById(id);
    _stickerDataset.erase(std::find(_stickerDataset.begin(), _stickerDataset.end(), sticker));
    _stickerDataById.erase(id);
    // The list is already one shorter, hence the + 1 at the end. Removing order 1 from 0 to 3
    // gives the range 2 to below 4, so 2 and 3 become 1 and 2. The removed record keeps its 1, so
    // Add can put it back in place.
    ReduceSortOrderOfRange(_stickerDataset, sticker->sortOrder + 1,
                           static_cast<int>(_stickerDataset.size()) + 1);
    ActivitySounds::Play("StickerDelete");
    EventRemoveStickerData.Invoke(sticker);
}

void StickerDataManager::ChangeSortOrderFor(const StickerDataPtr& stickerData, int targetSortOrder) {
    int oldOrder = stickerData->sortOrder;
    stickerData->SetSortOrder(targetSortOrder);
    // Read back because a background stays at 0 whatever the target, and then no other sticker may
    // move.
    int newOrder = stickerData->sortOrder;
    std::vector<StickerDataPtr> others = OthersThan(stickerData);
    // Moving from 1 to 3 pulls 2 and 3 down to 1 and 2; moving from 3 to 1 pushes 1 and 2 up to 2
    // and 3.
    if (newOrder > oldOrder) {
        ReduceSortOrderOfRange(others, oldOrder + 1, newOrder + 1);
    } else if (newOrder < oldOrder) {
        IncreaseSortOrderOfRange(others, newOrder, oldOrder);
    }
}

void StickerDataManager::IncreaseSortOrderOfRange(const std::vector<StickerDataPtr>& stickers, int start,
                                                  int end) {
    for (const StickerDataPtr& sticker : stickers) {
        if (sticker->sortOrder >= start && sticker->sortOrder < end) {
            sticker->SetSortOrder(sticker->sortOrder + 1);
        }
    }
}

void StickerDataManager::ReduceSortOrderOfRange(const std::vector<StickerDataPtr>& stickers, int start,
                                                int end) {
    for (const StickerDataPtr& sticker : stickers) {
        if (sticker->sortOrder >= start && sticker->sortOrder < end) {
            sticker->SetSortOrder(sticker->sortOrder - 1);
        }
    }
}

StickerDataManager::DesignPtr StickerDataManager::GetDesignByGuid(const std::string& image) const {
    auto found = _stickerDesignDataByGuid.find(image);
    return found == _stickerDesignDataByGuid.end() ? nullptr : found->second;
}

StickerDataPtr StickerDataManager::GetStickerDataById(int id) const {
    auto found = _stickerDataById.find(id);
    if (found == _stickerDataById.end()) {
        throw std::out_of_range("StickerDataManager: no sticker " + std::to_string(id) + " in the scene");
    }
    return found->second;
}

int StickerDataManager::GetDesignDataUsages(const DesignPtr& design) const {
    return static_cast<int>(std::count_if(_stickerDataset.begin(), _stickerDataset.end(),
                                          [&](const StickerDataPtr& s) { return s->designData == design; }));
}

bool StickerDataManager::IsStickerTypeStillAvailable(const DesignPtr& design) const {
    return design && GetDesignDataUsages(design) < design->max_available;
}

std::string StickerDataManager::Serialize() const {
    StickerSaveRecord record{_highestId, _stickerDataset};
    return engine::json::ToString(record);
}

std::string StickerDataManager::Serialize(const std::vector<int>& leftOut) const {
    // The highest id is kept even if its sticker is left out, so a restore does not free that id
    // for a new sticker.
    StickerSaveRecord record{_highestId, {}};
    for (const auto& sticker : _stickerDataset) {
        if (std::find(leftOut.begin(), leftOut.end(), sticker->id) == leftOut.end()) {
            record._stickerDataset.push_back(sticker);
        }
    }
    return engine::json::ToString(record);
}

StickerDataManager::RestoreResult StickerDataManager::Deserialize(const std::string& json) {
    RestoreResult result;
    std::string error;
    std::optional<engine::json::Json> tree = engine::json::Parse(json, &error);
    if (!tree) {
        result.error = "not JSON: " + error;
        return result;
    }
    if (!tree->is_object()) {
        result.error = "not a JSON object";
        return result;
    }
    auto read = engine::json::FromJson<StickerSaveRecord>(*tree);
    if (!read.Ok() || !read.value) {
        result.error = read.error.empty() ? "no save record" : read.error;
        return result;
    }
    StickerSaveRecord& record = *read.value;

    // The failed checks above return before this point, so an unreadable save leaves the current
    // scene as it was.
    _highestId = record._highestId;
    _stickerDataset.clear();
    _stickerDataById.clear();
    std::vector<StickerDataPtr> repeated;
    for (StickerDataPtr& sticker : record._stickerDataset) {
        if (!sticker) {
            continue;
        }
        sticker->designData = GetDesignByGuid(sticker->designDataGuid);
        if (!sticker->designData) {
            ++result.droppedStickers;
            continue;
        }
        if (sticker->designData->is_background_sticker) {
            sticker->sortOrder = 0;
        }
        // Set aside until the loop has seen all ids, since a fresh id given now could equal a
        // later one. With ids 4, 4, 5 and a stored highest of 4, the repeat gets 6 after the loop,
        // not 5.
        if (_stickerDataById.contains(sticker->id)) {
            repeated.push_back(sticker);
            continue;
        }
        _highestId = std::max(_highestId, sticker->id);
        _stickerDataset.push_back(sticker);
        _stickerDataById[sticker->id] = sticker;
    }
    // A repeated id would make two stickers one; each later one keeps its place and look under a
    // fresh id, so nothing the child placed is lost.
    for (StickerDataPtr& sticker : repeated) {
        sticker->id = ++_highestId;
        _stickerDataset.push_back(sticker);
        _stickerDataById[sticker->id] = sticker;
        ++result.renumberedStickers;
    }
    // Stickers left out (or a save edited by hand) leave gaps in the stack; a later touch would
    // then record a step to an order that puts the sticker below others. The survivors keep
    // their stacking order under dense numbers.
    RenumberSortOrdersDensely();
    result.ok = true;
    EventDataUpdated.Invoke(_stickerDataset);
    return result;
}

void StickerDataManager::RenumberSortOrdersDensely() {
    std::vector<StickerDataPtr> stack = _stickerDataset;
    // The stable sort keeps list order among equal sort orders.
    std::stable_sort(stack.begin(), stack.end(), [](const StickerDataPtr& a, const StickerDataPtr& b) {
        return a->sortOrder < b->sortOrder;
    });
    for (std::size_t i = 0; i < stack.size(); ++i) {
        // A background uses up a position but is written as 0: a background at 0 with stickers at
        // 4 and 7 gives 0, 1 and 2. The direct write raises no EventUpdate.
        stack[i]->sortOrder = stack[i]->IsBackground() ? 0 : static_cast<int>(i);
    }
}

void StickerDataManager::Dispose() {
    EventAddStickerData.Clear();
    EventRemoveStickerData.Clear();
    _stickerDataset.clear();
    _stickerDataById.clear();
    _stickerDesignDataset.clear();
    _stickerDesignDataByGuid.clear();
}

std::vector<StickerDataPtr> StickerDataManager::OthersThan(const StickerDataPtr& sticker) const {
    std::vector<StickerDataPtr> others;
    for (const StickerDataPtr& s : _stickerDataset) {
        if (s != sticker) {
            others.push_back(s);
        }
    }
    return others;
}

} // namespace marivel::stickers

#pragma once

#include "engine/json/Json.h"

#include <string>
#include <vector>

namespace marivel {

// How many of one piece (gem) of a collectible set were found.
struct CollectibleSetItem {
    std::string item;
    int count = 0;

    static void Describe(engine::json::Fields<CollectibleSetItem>& f) {
        f.Field("item", &CollectibleSetItem::item);
        f.Field("count", &CollectibleSetItem::count);
    }
};

// The pieces found of one collectible set.
struct CollectibleSetProgress {
    std::string id;
    std::vector<CollectibleSetItem> items;

    // The first item record with that id, or null.
    CollectibleSetItem* GetProgress(const std::string& itemId);
    // That record, or a new one with count 0 appended.
    CollectibleSetItem& GetProgressOrNew(const std::string& itemId);
    // The sum of the item counts.
    int ProgressCollected() const;

    static void Describe(engine::json::Fields<CollectibleSetProgress>& f) {
        f.Field("id", &CollectibleSetProgress::id);
        f.Field("items", &CollectibleSetProgress::items);
    }
};

} // namespace marivel

/*
 * Answers questions about one gem set by walking its items: the pieces it takes in total, and the
 * item behind an id.
 */
#include "map/progression/Collection.h"

namespace marivel {

int Collection::GetTotalItemsNeeded() const {
    int total = 0;
    for (const Item& item : items) {
        // Items of 3 and 2 pieces give 5; an empty set gives 0.
        total += item.pieces;
    }
    return total;
}

const Collection::Item* Collection::GetItem(const std::string& itemId) const {
    for (const Item& item : items) {
        if (item.item_id == itemId) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace marivel

// Text forms and small lookups of the progress records.
#include "accounts/progress/ChallengeProgress.h"
#include "accounts/progress/CollectibleSetProgress.h"
#include "accounts/progress/StoryProgress.h"
#include "accounts/progress/StoryServerData.h"

#include "engine/core/CheckedArithmetic.h"

namespace marivel {

namespace {
// Gives the capitalised words that the text forms below use.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}
} // namespace

// An unset state prints as nothing. Two stories read give "id: ch_a, Reqs Complete: [story1,
// story2], State: ".
std::string ChallengeProgress::ToString() const {
    std::string joined;
    for (std::size_t i = 0; i < reqs_complete.size(); ++i) {
        joined += (i ? ", " : "") + reqs_complete[i];
    }
    return "id: " + id + ", Reqs Complete: [" + joined + "], State: " + state.value_or("");
}

std::string StoryProgress::ToString() const {
    return "ID: " + id + ", Read Count: " + std::to_string(read_count) +
           ", Is Downloaded: " + BoolText(is_downloaded) +
           ", Collectibles Count: " + std::to_string(collectibles_count);
}

std::string StoryServerData::ToString() const {
    // Same layout as StoryProgress, except that the last part is the whole per-set map as JSON,
    // not one number.
    return "ID: " + id + ", Read Count: " + std::to_string(read_count) +
           ", Is Downloaded: " + BoolText(is_downloaded) +
           ", Collectibles Count: " + engine::json::ToString(cp_items_collected);
}

// Returns null for an item not yet in the set. The pointer is good until items grows.
CollectibleSetItem* CollectibleSetProgress::GetProgress(const std::string& itemId) {
    for (CollectibleSetItem& entry : items) {
        if (entry.item == itemId) {
            return &entry;
        }
    }
    return nullptr;
}

CollectibleSetItem& CollectibleSetProgress::GetProgressOrNew(const std::string& itemId) {
    if (CollectibleSetItem* found = GetProgress(itemId)) {
        return *found;
    }
    // Starts at 0 so that the caller can add its amount the same way for new and existing items.
    items.push_back({itemId, 0});
    return items.back();
}

// Sums pieces, not distinct items: two entries with counts 2 and 3 give 5, and an empty set gives
// 0.
int CollectibleSetProgress::ProgressCollected() const {
    int sum = 0;
    for (const CollectibleSetItem& entry : items) {
        sum = engine::SaturatingAdd(sum, entry.count);
    }
    return sum;
}

} // namespace marivel

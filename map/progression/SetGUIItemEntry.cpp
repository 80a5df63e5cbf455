/*
 * Shows one item of a gem set with its picture, name and collected count. SetCollection keeps
 * copies of the set and item, so RefreshGUIEntry can recompute the count later without being given
 * them again.
 */
#include "map/progression/SetGUIItemEntry.h"

#include "accounts/progress/PlayerProgress.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

void SetGUIItemEntry::SetCollection(const Collection& newSet, const Collection::Item* newItem) {
    set = newSet;
    // Cleared first, so a null item does not leave the previous one to be counted.
    myItem.reset();
    if (newItem) {
        myItem = *newItem;
        if (auto* image = setImage.Get()) {
            if (MetaProgression* model = MetaProgression::Instance()) {
                if (auto sprite = model->GetCollectionIcon(newItem->item_image)) {
                    image->setSprite(std::move(sprite));
                }
            }
        }
        if (auto* name = nameLocalizer.Get()) {
            name->SetSourceAndEntryPath(LocalizationSource::App, "app/" + newItem->item_name);
        }
    }
    RefreshGUIEntry();
}

void SetGUIItemEntry::RefreshGUIEntry() {
    auto* text = collectedText.Get();
    if (!text) {
        return;
    }
    auto label = ScreenParts::AppText(CollectedEntry);
    // No label means no count either: the fallback text replaces the whole line.
    if (!label) {
        ScreenParts::SetText(text, MissingText);
        return;
    }
    PlayerProgress* progress = ScreenParts::Progress();
    // The three checks guard both lookups; if one fails the count is 0.
    const int count = progress && set && myItem ? progress->NumberCollected(set->set_id, myItem->item_id) : 0;
    const int pieces = myItem ? myItem->pieces : 0;
    // With 1 of 3 pieces the label is followed by " : 1/3" left to right.
    ScreenParts::SetText(text, *label + " : " + ScreenParts::Fraction(count, pieces));
}

} // namespace marivel

/*
 * Shows a gem set as a card and turns its buttons into calls on whichever owner it was given. Both
 * SetCollection overloads store their owner and then share DisplaySet, which copies the set, fills
 * the views and ends with the progress bar. Later refreshes work from that copy and the current
 * kid's progress.
 */
#include "map/progression/SetGUIEntry.h"

#include "accounts/progress/PlayerProgress.h"
#include "core/DeepLinkManager.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"
#include "map/progression/SetDetailPanel.h"
#include "map/progression/SetGUIList.h"

#include <algorithm>

namespace marivel {

void SetGUIEntry::SetCollection(const Collection& set, SetDetailPanel& parentPanel) {
    // Set before the display step; ReadAboutButtonPressed needs it, while myGUIList is untouched.
    mySetDetailPanel = engine::Ref<SetDetailPanel>(&parentPanel);
    DisplaySet(set);
}

void SetGUIEntry::SetCollection(const Collection& set, SetGUIList& parentList) {
    myGUIList = engine::Ref<SetGUIList>(&parentList);
    DisplaySet(set);
}

void SetGUIEntry::DisplaySet(const Collection& set) {
    mySet = set;
    if (auto* image = setImage.Get()) {
        if (MetaProgression* model = MetaProgression::Instance()) {
            // Without a model or an icon the image keeps its previous picture.
            if (auto sprite = model->GetCollectionIcon(set.set_image)) {
                image->setSprite(std::move(sprite));
            }
        }
    }
    if (auto* name = nameLocalizer.Get()) {
        name->SetSourceAndEntryPath(LocalizationSource::App, "app/" + set.set_name);
    }
    if (auto* verse = verseLocalizer.Get()) {
        verse->SetSourceAndEntryPath(LocalizationSource::App, "app/" + set.set_passage);
    }
    verseUrl = set.set_scripture_url;
    // Must follow the copy into mySet, which the refresh reads.
    RefreshGUIEntry();
}

void SetGUIEntry::RefreshGUIEntry() {
    auto* bar = progressBar.Get();
    if (!mySet || !bar) {
        return;
    }
    PlayerProgress* progress = ScreenParts::Progress();
    // A set recorded as complete shows a full bar without consulting the counts.
    if (progress && progress->IsCollectionComplete(mySet->set_id)) {
        ScreenParts::SetPicture(bar, progressBarFinished);
        bar->fillAmount = 1;
        return;
    }
    ScreenParts::SetPicture(bar, progressBarUnfinished);
    // Without a kid the count is 0, so a set that needs items shows an empty bar.
    const int collected = progress ? progress->NumberCollectedInSet(mySet->set_id) : 0;
    const int needed = mySet->GetTotalItemsNeeded();
    // A set that needs nothing reads as full, never as a division by zero.
    const float fill = needed > 0 ? static_cast<float>(collected) / static_cast<float>(needed) : 1.0f;
    // 3 of 4 gives 0.75; 5 of 4 would give 1.25 and is held at 1.
    bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void SetGUIEntry::ClickVerse() {
    if (auto* links = DeepLinkManager::Instance()) {
        links->OpenDazidReference(verseUrl);
    } else {
        engine::Log::Error("The verse " + verseUrl + " cannot open: there is no deep-link manager");
    }
}

void SetGUIEntry::ViewSetButtonPressed() {
    // The reference is null unless the list overload of SetCollection filled it, so elsewhere the
    // press does nothing.
    if (auto* list = myGUIList.Get(); list && mySet) {
        list->ShowSet(*mySet);
    }
}

void SetGUIEntry::ReadAboutButtonPressed() {
    if (auto* panel = mySetDetailPanel.Get(); panel && mySet) {
        panel->ShowReadAboutIt(*mySet);
    }
}

} // namespace marivel

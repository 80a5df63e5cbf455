/*
 * Fills the gem set list with cards built from the progression model's collections and swaps the
 * list for the detail panel when a set is shown. A refill destroys the old cards first, so a card
 * shows the progress it was given when it was built. The cards receive the list itself along with
 * their set, which gives them a way to call ShowSet.
 */
#include "map/progression/SetGUIList.h"

#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"
#include "map/progression/SetDetailPanel.h"
#include "map/progression/SetGUIEntry.h"

namespace marivel {

void SetGUIList::OnEnable() {
    // An empty parent is left to Start, which makes the first fill; a parent that has children is
    // rebuilt here.
    if (auto* parent = listParent.Get(); parent && parent->childCount() > 0) {
        PopulateList();
    }
    if (auto* header = headerLocalizer.Get()) {
        header->SetSourceAndEntryPath(LocalizationSource::App, HeaderEntry);
    }
}

void SetGUIList::Start() {
    PopulateList();
}

void SetGUIList::PopulateList() {
    auto* parent = listParent.Get();
    MetaProgression* model = MetaProgression::Instance();
    if (!parent || setGUIEntryTemplate.empty() || !model) {
        return;
    }
    ScreenParts::DestroyChildren(parent);
    setGUIEntries.clear();
    for (const Collection* set : model->GetAllCollections()) {
        auto* card = PrefabCacher::CreateInstance<SetGUIEntry>(setGUIEntryTemplate, &parent->transform());
        if (!card) {
            continue;
        }
        card->gameObject()->setName(set->set_id);
        card->SetCollection(*set, *this);
        setGUIEntries.emplace_back(card);
    }
}

void SetGUIList::ShowSet(const Collection& set) {
    if (auto* detail = setDetailPanel.Get()) {
        ScreenParts::SetShown(detail->gameObject(), true);
        detail->PopulatePanel(set);
    }
    ScreenParts::SetShown(gameObject(), false);
}

} // namespace marivel

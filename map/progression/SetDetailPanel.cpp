/*
 * Builds the detail view of a set and keeps references to its item rows. PopulatePanel replaces
 * the rows for the Collection it is given, and RefreshEntries later updates those same rows
 * without rebuilding them. The enable and disable hooks tie the menu header to the panel's
 * visibility.
 */
#include "map/progression/SetDetailPanel.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/windows/FullScreenInfoWindow.h"
#include "engine/core/GameObject.h"
#include "map/MenuManager.h"
#include "map/progression/Collection.h"
#include "map/progression/ScreenParts.h"
#include "map/progression/SetGUIEntry.h"
#include "map/progression/SetGUIItemEntry.h"
#include "map/progression/SetGUIList.h"

namespace marivel {

void SetDetailPanel::OnEnable() {
    if (auto* menu = MenuManager::Instance()) {
        menu->SetCollectiblesHeaderActive(false);
    }
}

void SetDetailPanel::OnDisable() {
    if (auto* menu = MenuManager::Instance()) {
        menu->SetCollectiblesHeaderActive(true);
    }
}

void SetDetailPanel::PopulatePanel(const Collection& set) {
    if (auto* card = setDetailCard.Get()) {
        card->SetCollection(set, *this);
    }
    auto* parent = listParent.Get();
    if (!parent || itemEntryTemplate.empty()) {
        return;
    }
    // Old rows and their references are dropped together. The check above comes first, so without
    // a parent or template the existing rows stay.
    ScreenParts::DestroyChildren(parent);
    setGUIItemEntries.clear();
    for (const Collection::Item& item : set.items) {
        auto* row = PrefabCacher::CreateInstance<SetGUIItemEntry>(itemEntryTemplate, &parent->transform());
        if (!row) {
            // A row that cannot be created is skipped; the remaining items still get theirs.
            continue;
        }
        row->gameObject()->setName(item.item);
        row->SetCollection(set, &item);
        setGUIItemEntries.emplace_back(row);
    }
}

void SetDetailPanel::RefreshEntries() {
    for (auto& row : setGUIItemEntries) {
        // A row destroyed in the meantime yields null and is passed over.
        if (auto* r = row.Get()) {
            r->RefreshGUIEntry();
        }
    }
}

void SetDetailPanel::ShowReadAboutIt(const Collection& set) {
    FullScreenInfoWindow::Create("app/" + set.set_name, "app/" + set.set_description);
}

void SetDetailPanel::BackButtonPressed() {
    if (auto* list = setGUIList.Get()) {
        ScreenParts::SetShown(list->gameObject(), true);
    }
    // Disabling the panel runs OnDisable, which brings the header back.
    ScreenParts::SetShown(gameObject(), false);
}

} // namespace marivel

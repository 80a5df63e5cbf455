/*
 * Shows how full the storage is and passes the back press on as EventGoBack. The bar is measured
 * in Awake and again whenever SetFreeSpaceBar is called, for instance by a row after its story's
 * deletion. The measurement comes from a replaceable query shared by the pages, or from the device
 * when none is set.
 */
#include "map/settings/ManageStoriesWindow.h"

#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/StoryPanelManager.h"

namespace marivel {

namespace {
ManageStoriesWindow::StorageQuery& Query() {
    static ManageStoriesWindow::StorageQuery query;
    return query;
}
} // namespace

void ManageStoriesWindow::UseStorageQuery(StorageQuery query) {
    Query() = std::move(query);
}

ManageStoriesWindow* ManageStoriesWindow::Create() {
    return PrefabCacher::CreateInstance<ManageStoriesWindow>(TemplateName);
}

void ManageStoriesWindow::Awake() {
    if (auto* back = buttonGoBack.Get()) {
        engine::Ref<ManageStoriesWindow> self(this);
        back->onClick.AddListener([self] {
            if (auto* page = self.Get()) {
                page->EventGoBack.Invoke();
            }
        });
    }
    SetFreeSpaceBar();
}

void ManageStoriesWindow::SetFreeSpaceBar() {
    const auto folder = engine::DataFolder::Current().Root();
    const auto space = Query() ? Query()(folder) : engine::StorageSpace::Query(folder);
    auto* text = _freeSpaceText ? _freeSpaceText->TextField() : nullptr;
    // A total of zero is treated like a failed query, since the share below divides by it.
    if (!space || space->totalBytes == 0) {
        // Nothing sensible to show: an empty bar and no text rather than a made-up share.
        engine::Log::Error("The storage of the data folder " + folder.string() + " cannot be measured");
        if (auto* bar = _freeSpaceBar.Get()) {
            bar->fillAmount = 0;
        }
        if (text) {
            text->setEnabled(false);
        }
        return;
    }
    const float total = static_cast<float>(space->totalBytes);
    const float free = static_cast<float>(space->freeBytes);
    if (auto* bar = _freeSpaceBar.Get()) {
        // With 1000 bytes in total and 250 free the fill is 0.75. The clamp keeps the bar within
        // its range if the query reports more free bytes than the total.
        bar->fillAmount = std::clamp(1.0f - free / total, 0.0f, 1.0f);
    }
    if (text) {
        // An earlier failed measurement may have disabled the text, so a successful one has to
        // enable it again.
        text->setEnabled(true);
    }
    if (auto* localizer = _freeSpaceText.Get()) {
        // The comparison uses the exact byte count, not the rounded float: 614400 free bytes still
        // count as no space, 614401 do not.
        localizer->SetEntryPath(space->freeBytes <= NoSpaceThreshold ? "app/no_space_available"
                                                                     : "app/space_available");
    }
}

void ManageStoriesWindow::Dispose() {
    EventGoBack.Clear();
    if (auto* panels = StoryPanelManager::Instance()) {
        panels->RefreshStoryNavIcons();
    }
    // The destruction comes last because it takes this page with it; no member may be used
    // afterwards.
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

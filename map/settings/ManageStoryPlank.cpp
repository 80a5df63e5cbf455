/*
 * Asks for confirmation, then has the download manager delete the row's story and the page measure
 * its storage bar again. The work runs as a routine because the answer arrives later.
 */
#include "map/settings/ManageStoryPlank.h"

#include "core/WindowManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/windows/ConfirmationWindow.h"
#include "engine/core/Log.h"
#include "map/settings/ManageStoriesWindow.h"

namespace marivel {

void ManageStoryPlank::DeleteThisStory() {
    StartRoutine(DeleteRoutine());
}

engine::Routine<> ManageStoryPlank::DeleteRoutine() {
    engine::Ref<ManageStoryPlank> self(this);
    auto* window =
        WindowManager::CreateConfirmationWindow("app/mrv", "app/delete_story", "app/ok", "app/cancel_text");
    if (!window || !co_await window->WaitForDecision()) {
        co_return;
    }
    // The row may have been destroyed while the question was open, for instance by a rebuild of
    // the list, so it is looked up again before its number is read.
    auto* row = self.Get();
    if (!row) {
        co_return;
    }
    engine::Log::Info("Deleting story " + std::to_string(row->StoryNumber));
    if (auto* downloads = DlcDownloadManager::Instance()) {
        downloads->DeleteLocal(row->StoryNumber);
    } else {
        engine::Log::Error("No download manager exists to delete story " + std::to_string(row->StoryNumber));
    }
    // The bar is measured now, before the deletion has freed the space.
    if (auto* page = row->msw.Get()) {
        page->SetFreeSpaceBar();
    }
}

} // namespace marivel

/*
 * Passes a story's download to the download manager and switches the pop-up's buttons to match.
 * Start makes no network test of its own, so a caller that wants the notice asks NetworkReachable
 * first.
 */
#include "map/StoryPopupDownload.h"

#include "core/platform/PlatformServices.h"
#include "core/windows/NoticeWindow.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/TitleNarration.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

bool StoryPopupDownload::NetworkReachable() {
    if (PlatformServices::Reachability() == NetworkReachability::NotReachable) {
        NoticeWindow::Create("app/no_internet", "app/mrv");
        return false;
    }
    return true;
}

// The view is taken by value, so its references last across the frame wait.
engine::Routine<> StoryPopupDownload::Start(int storyNumber, StoryPopupDownload view,
                                            DlcDownloadManager::Completion ended) {
    auto narration = TitleNarration::Find(storyNumber);
    if (!narration) {
        co_return;
    }
    co_await engine::NextFrame{};
    auto* downloads = DlcDownloadManager::Instance();
    if (!downloads) {
        engine::Log::Error("The story download cannot start: there is no download manager");
        co_return;
    }
    // The buttons change only once a manager is found; the early returns above leave them as they
    // were and do not call `ended`.
    ScreenParts::SetShown(view.downloadButton, false);
    ScreenParts::SetShown(view.cancelButton, true);
    downloads->DownloadStory(storyNumber, narration->catalogKey, view.progressBar, std::move(ended),
                             view.cancelButton);
}

} // namespace marivel

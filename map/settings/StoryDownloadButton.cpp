/*
 * Runs one story's tile in the download window, which either opens the story or downloads it.
 * Initialize sets the texts and icon, and WirePress picks the press handler from whether the story
 * is on the device. A download press shows the progress images and starts DownloadRoutine, whose
 * completion callback restores the tile and calls WirePress again with the result. After a success
 * the same button therefore opens the story panel.
 */
#include "map/settings/StoryDownloadButton.h"

#include "core/GameManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/platform/PlatformServices.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/NoticeWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/StoryPanelManager.h"
#include "map/progression/MetaProgression.h"
#include "map/settings/StoryDownloadManagerWindow.h"
#include "map/settings/StoryTileIcon.h"

namespace marivel {

StoryDownloadButton* StoryDownloadButton::Create(int storyId, engine::Transform& parentTransform) {
    auto* tile = PrefabCacher::CreateInstance<StoryDownloadButton>(TemplateName, &parentTransform);
    if (tile) {
        tile->gameObject()->setName("Story" + std::to_string(storyId));
        tile->Initialize(storyId);
    }
    return tile;
}

void StoryDownloadButton::Initialize(int storyId) {
    StoryNumber = storyId;
    if (auto* icon = _storyIcon.Get()) {
        icon->SetToStoryGraphics(storyId);
    }
    // The translated id is the stem of both text keys. If story 7 translates to "story7", the
    // title path is "stories/story7_title" and the description path "stories/story7_desc".
    const std::string id = MetaProgression::TranslateStoryId("story" + std::to_string(storyId));
    if (auto* title = _titleText.Get()) {
        title->SetSourceAndEntryPath(LocalizationSource::Stories, "stories/" + id + "_title");
    }
    if (auto* description = _descriptionText.Get()) {
        description->SetSourceAndEntryPath(LocalizationSource::Stories, "stories/" + id + "_desc");
    }
    auto* downloads = DlcDownloadManager::Instance();
    // Without a download manager the story counts as not on the device, so the tile gets the
    // download handler and its overlay.
    WirePress(downloads && downloads->IsAnyDownloaded(storyId));
}

void StoryDownloadButton::WirePress(bool onDevice) {
    if (auto* overlay = downloadOverlay.Get()) {
        overlay->SetActive(!onDevice);
    }
    auto* button = storyButton.Get();
    if (!button) {
        return;
    }
    // WirePress runs again after each download, so the old handler has to go first; otherwise one
    // press would both start a download and open the panel.
    button->onClick.RemoveAllListeners();
    engine::Ref<StoryDownloadButton> self(this);
    if (onDevice) {
        button->onClick.AddListener([self] {
            if (auto* tile = self.Get()) {
                tile->OnButtonClicked_OpenPanel();
            }
        });
    } else {
        button->onClick.AddListener([self] {
            if (auto* tile = self.Get()) {
                tile->OnButtonClicked_Download();
            }
        });
    }
}

void StoryDownloadButton::OnButtonClicked_OpenPanel() {
    // Raised before the check below, so listeners hear of the press even when the panel does not
    // open.
    EventClicked.Invoke(*this);
    auto* downloads = DlcDownloadManager::Instance();
    // Asked again at press time because the wiring reflects the state when the tile was last set
    // up, and the story may have been removed since.
    if (!downloads || !downloads->IsAnyDownloaded(StoryNumber)) {
        engine::Log::Info("Story " + std::to_string(StoryNumber) + " not downloaded yet");
        return;
    }
    // Set before the window closes, because the panel is opened from the close callback and the
    // chosen story must be in place by then.
    GameManager::SetStoryId(StoryNumber);
    auto* window = StoryDownloadManagerWindow::Instance();
    if (!window) {
        return;
    }
    window->Close([] {
        if (auto* panels = StoryPanelManager::Instance()) {
            panels->OpenPanel(false);
        }
    });
}

void StoryDownloadButton::OnButtonClicked_Download() {
    // The flag stays set until the completion callback or the missing-manager path clears it, so
    // repeated presses do not start a second download.
    if (downloading_) {
        return;
    }
    // Checked before EventClicked and the progress images, so an offline press shows the notice
    // and leaves the tile unchanged.
    if (PlatformServices::Reachability() == NetworkReachability::NotReachable) {
        NoticeWindow::Create("app/no_internet", "app/mrv");
        return;
    }
    EventClicked.Invoke(*this);
    ShowProgress(true);
    // Cleared for each attempt; after a failed download the bar could otherwise start from where
    // the last one stopped.
    if (auto* fill = progressFill.Get()) {
        fill->fillAmount = 0;
    }
    StartRoutine(DownloadRoutine());
}

engine::Routine<> StoryDownloadButton::DownloadRoutine() {
    downloading_ = true;
    SetDescriptionShown(false);
    auto* downloads = DlcDownloadManager::Instance();
    // Undoes everything the press changed (flag, progress images and description), so that the
    // tile can be pressed again.
    if (!downloads) {
        engine::Log::Error("No download manager exists for story " + std::to_string(StoryNumber));
        downloading_ = false;
        ShowProgress(false);
        SetDescriptionShown(true);
        co_return;
    }
    const std::string name = DlcDownloadManager::NarrationKey(StoryNumber);
    engine::Ref<StoryDownloadButton> self(this);
    downloads->DownloadStory(
        StoryNumber, name, progressFill,
        [self](bool downloaded) {
            // The window may have closed meanwhile; the download manager has recorded the download.
            auto* tile = self.Get();
            if (!tile) {
                return;
            }
            tile->downloading_ = false;
            tile->ShowProgress(false);
            tile->SetDescriptionShown(true);
            // A failed download leaves the tile ready to try again.
            tile->WirePress(downloaded);
        },
        nullptr);
    // The routine ends after this frame and does not wait for the download. Completion arrives
    // through the callback, which is why downloading_ outlives the routine.
    co_await engine::NextFrame{};
}

void StoryDownloadButton::ShowProgress(bool shown) {
    for (auto* image : {progressBground.Get(), progressFill.Get()}) {
        if (image) {
            image->gameObject()->SetActive(shown);
        }
    }
}

// Switches off the text component and not its object, so the localizer and anything else on that
// object stay active while the progress bar is shown.
void StoryDownloadButton::SetDescriptionShown(bool shown) {
    if (auto* description = _descriptionText.Get()) {
        if (auto* text = description->TextField()) {
            text->setEnabled(shown);
        }
    }
}

} // namespace marivel

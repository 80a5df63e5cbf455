/*
 * Runs a story pop-up that takes its content from the StoryIcon set on it. Start creates the asset
 * manager and calls Setup, which chooses between the on-device view and the download view, sets
 * the texts and decides whether Read or the challenges button is shown. A finished download
 * switches the view in place and starts the title narration. Reading and activities go to
 * GameManager, while closing goes to StoryPanelManager and also cancels the current challenge.
 * StoryIcon must be set before Start, since Setup gives up without it.
 */
#include "map/StoryPanelDisplay.h"

#include "accounts/UserDataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/assets/CatalogImage.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/sound/SoundController.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/MenuManager.h"
#include "map/StoryPanelManager.h"
#include "map/StoryPopupDownload.h"
#include "map/TitleNarration.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

namespace {

constexpr const char* kTitleIntroRoutine = "TitleIntro";

using ScreenParts::SetShown;

} // namespace

void StoryPanelDisplay::Start() {
    // Created before other work, because TitleIntro dereferences it without a check.
    assetManager = std::make_unique<AssetManager>();
    Setup();
}

void StoryPanelDisplay::Setup() {
    if (!StoryIcon) {
        engine::Log::Error("The story pop-up was opened without its story icon asset");
        return;
    }
    const int story = StoryIcon->storyNumber;
    // The key is kept for StartDownload, which passes it on with the story number.
    if (auto narration = TitleNarration::Find(story)) {
        titleNarrationKey_ = narration->catalogKey;
    }
    auto* downloads = DlcDownloadManager::Instance();
    if (downloads && downloads->IsAnyDownloaded(story)) {
        SetShown(onDeviceContainer, true);
        SetShown(downloadContainer, false);
    } else {
        if (auto* button = downloadNow.Get()) {
            if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>()) {
                label->setText(DownloadNowText);
            }
            engine::Ref<StoryPanelDisplay> self(this);
            // Clearing first means a second Setup leaves one listener, so one press starts one
            // download.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self] {
                if (auto* panel = self.Get()) {
                    panel->StartDownload();
                }
            });
        }
        // Hides the bar's parent, so that the whole bar disappears and not just its fill.
        if (auto* bar = progressBar.Get(); bar && bar->gameObject()->parent()) {
            bar->gameObject()->parent()->SetActive(false);
        }
        SetShown(onDeviceContainer, false);
        SetShown(downloadContainer, true);
        SetShown(downloadNow, true);
        SetShown(cancelDownload, false);
    }
    // The string keys use the translated id, not the plain number; the same key serves title,
    // description and reference.
    const std::string key = MetaProgression::TranslateStoryId("story" + std::to_string(story));
    const std::pair<engine::Ref<JSONLocalizer>, std::string> texts[] = {
        {titleLocalizer, "stories/" + key + "_title"},
        {descriptionLocalizer, "stories/" + key + "_desc"},
        {scriptureLocalizer, "stories/" + key + "_scripture"}};
    for (const auto& [localizer, path] : texts) {
        if (auto* l = localizer.Get()) {
            l->SetSourceAndEntryPath(LocalizationSource::Stories, path);
        }
    }
    auto* progression = MetaProgression::Instance();
    // Without a MetaProgression this is false and Read is shown. Just one of the two buttons is
    // visible at a time.
    const bool challengeDone = progression && progression->IsCurrentChallengeComplete();
    SetShown(readButton, !challengeDone);
    SetShown(challengesButton, challengeDone);
}

void StoryPanelDisplay::StartDownload() {
    if (!StoryPopupDownload::NetworkReachable()) {
        return;
    }
    auto* downloads = DlcDownloadManager::Instance();
    if (!downloads || !StoryIcon) {
        engine::Log::Error("The story download cannot start: there is no download manager");
        return;
    }
    // Cancel takes the place of Download before the request goes out, so the button cannot be
    // pressed again during the download.
    SetShown(cancelDownload, true);
    SetShown(downloadNow, false);
    engine::Ref<StoryPanelDisplay> self(this);
    downloads->DownloadStory(
        StoryIcon->storyNumber, titleNarrationKey_, progressBar,
        [self](bool downloaded) {
            // The download can outlast the pop-up, so the panel is looked up again when the result
            // arrives.
            auto* panel = self.Get();
            if (!panel) {
                return; // the download is recorded all the same
            }
            if (!downloaded) {
                // Nothing was recorded: the download view comes back so the reader can try again.
                SetShown(panel->downloadNow, true);
                SetShown(panel->cancelDownload, false);
                if (auto* bar = panel->progressBar.Get(); bar && bar->gameObject()->parent()) {
                    bar->gameObject()->parent()->SetActive(false);
                }
                return;
            }
            // The pop-up stays open and changes view. The narration can now start, as its audio
            // has been downloaded.
            SetShown(panel->downloadContainer, false);
            SetShown(panel->onDeviceContainer, true);
            panel->PlayTitleIntro();
        },
        cancelDownload);
}

// Picks the button's sprite from the activity. An unknown type is logged and keeps the sprite that
// was there; the image's colour is set to opaque white in either case.
void StoryPanelDisplay::SetActivity(ActivityType type) {
    auto* button = activityButton.Get();
    if (!button) {
        return;
    }
    auto* image = button->gameObject()->GetComponent<engine::Image>();
    std::string key;
    switch (type) {
    case ActivityType::StoryMixup:
        key = "txbtn_scene_arrange_normal";
        break;
    case ActivityType::MemoryMatch:
        key = "txbtn_memory_match_normal";
        break;
    case ActivityType::ColoringPage:
        key = "txbtn_coloring_page_normal";
        break;
    case ActivityType::StickerSheet:
        key = "txbtn_sticker_sheet_normal";
        break;
    }
    if (key.empty()) {
        engine::Log::Error(
            "StoryPanelDisplay could not set activity button graphic.  Invalid activity type: " +
            std::to_string(static_cast<int>(type)));
    } else if (image) {
        // Frees the sprite from an earlier call before its handle is replaced.
        ReleaseSprite(activitySprite_);
        activitySprite_ = LoadSpriteInto(key, engine::Ref<engine::Image>(image));
    }
    if (image) {
        image->color = engine::Color{1, 1, 1, 1};
    }
}

void StoryPanelDisplay::PlayTitleIntro() {
    // Calling this twice restarts the narration instead of running two at once.
    StopRoutine(kTitleIntroRoutine);
    StartRoutine(kTitleIntroRoutine, TitleIntro());
}

void StoryPanelDisplay::StopTitleIntro() {
    StopRoutine(kTitleIntroRoutine);
}

// Plays the title if its audio is on the device. It ends quietly when the icon, the narration, its
// catalog key or the download is missing.
engine::Routine<> StoryPanelDisplay::TitleIntro() {
    if (!StoryIcon) {
        co_return;
    }
    const int story = StoryIcon->storyNumber;
    auto narration = TitleNarration::Find(story);
    if (!narration) {
        co_return;
    }
    engine::Log::Info("Title intro of story " + std::to_string(story) + ": audio " + narration->audioName +
                      ", catalog key " + narration->catalogKey);
    if (narration->catalogKey.empty()) {
        co_return;
    }
    // The size itself is not used; the routine just waits for this query to finish before it goes
    // on.
    co_await engine::ContentCatalog::Instance().GetDownloadSize(narration->catalogKey);
    auto* downloads = DlcDownloadManager::Instance();
    if (!downloads || !downloads->IsDownloaded(story)) {
        co_return;
    }
    // The story is on the device at this point, so the view is switched here as well, whichever
    // view Setup had chosen.
    SetShown(onDeviceContainer, true);
    SetShown(downloadContainer, false);
    co_await TitleNarration::Play(narration->audioName, *assetManager);
}

void StoryPanelDisplay::HandleReadButtonPressed() {
    auto* downloads = DlcDownloadManager::Instance();
    if (!StoryIcon) {
        return;
    }
    // Reads at once if the story is downloaded or the reader has put the download off. Otherwise
    // the prompt is shown, and without a download manager nothing happens.
    if ((downloads && downloads->IsDownloaded(StoryIcon->storyNumber)) || dontWantToDownloadNow) {
        DoReadStory();
    } else if (downloads) {
        downloads->ShowReadDlPrompt(*StoryIcon, StoryPanelSource(*this, *this));
    }
}

void StoryPanelDisplay::DoReadStory() {
    if (auto* manager = GameManager::Instance(); manager && StoryIcon) {
        manager->StartStory(StoryIcon->storyNumber);
    }
}

void StoryPanelDisplay::HandleActivityButtonPressed() {
    if (auto* manager = GameManager::Instance(); manager && StoryIcon) {
        manager->StartActivity(StoryIcon->storyNumber);
    }
}

void StoryPanelDisplay::HandleChallengesButtonPressed() {
    if (auto* menu = MenuManager::Instance()) {
        // The challenge is fetched before closing, because HandleCloseButtonPressed cancels the
        // current one.
        menu->OpenChallengesPanelToChallenge(MetaProgression::CurrentChallenge());
    }
    HandleCloseButtonPressed();
}

void StoryPanelDisplay::HandleCloseButtonPressed() {
    if (auto* manager = StoryPanelManager::Instance()) {
        manager->ClosePanel();
    }
    // An exception from the music is caught here so that the challenge below is still cancelled.
    try {
        SoundController::PlayCurrentMusicTrack();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The music cannot resume: ") + e.what());
    }
    if (auto* progression = MetaProgression::Instance()) {
        progression->CancelCurrentChallenge();
    }
}

void StoryPanelDisplay::DimBackground() {
    if (auto* dim = DimmedBackground.Get()) {
        engine::TweenShortcuts::Fade(*dim, StoryPanelManager::DimAlpha, StoryPanelManager::DimTime);
    }
}

// False without a kid's progress or a story icon. It compares by storyID, while downloads and
// GameManager calls use storyNumber.
bool StoryPanelDisplay::IsStoryRead() const {
    PlayerProgress* progress = UserDataManager::CurrentKidProgress();
    return progress && StoryIcon && progress->IsStoryRead(StoryIcon->storyID);
}

void StoryPanelDisplay::Dispose() {
    // The manager exists only once Start has run, and the pop-up may be destroyed before that.
    if (assetManager) {
        assetManager->Dispose();
    }
    ReleaseSprite(activitySprite_);
}

void StoryPanelDisplay::OnDestroy() {
    // Destroying the pop-up releases its assets even if nobody called Dispose; after an earlier
    // call the releases run a second time.
    Dispose();
}

} // namespace marivel

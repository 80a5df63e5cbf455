/*
 * Runs the challenges panel's story pop-up from opening to closing. OpenPanel fills in the story
 * and shows either the download view or the downloaded view with its title narration. A successful
 * download closes the pop-up and opens it again on the same story, while a failed one brings the
 * download view back. currentStoryIcon is the shared state: it is set while the pop-up is open,
 * and closing clears it, which also makes late download results count for nothing.
 */
#include "map/progression/ChallengeGUIStoryPanel.h"

#include "core/GameManager.h"
#include "core/assets/CatalogImage.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/sound/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/StoryPanelManager.h"
#include "map/StoryPopupDownload.h"
#include "map/TitleNarration.h"
#include "map/progression/ChallengeGUIList.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

namespace {
constexpr const char* kTitleRoutine = "TitleRoutine";
constexpr const char* kDownloadRoutine = "Download";
} // namespace

void ChallengeGUIStoryPanel::Awake() {
    if (auto* dim = dimmedBackground.Get()) {
        dim->color.a = 0;
        // The dim is invisible while closed but would still catch touches meant for the list, so
        // it takes them only between opening and closing.
        dim->raycastTarget = false;
    }
    if (auto* root = panelRoot.Get()) {
        root->transform().setLocalScale({0, 0, 0});
    }
    // TitleRoutine uses this without a check, so it has to exist before the first opening.
    assetManager = std::make_unique<AssetManager>();
}

// Stops the running tweens before starting new ones, as a quick close after an opening would
// otherwise leave two tweens pulling the same alpha and scale in different directions.
void ChallengeGUIStoryPanel::TweenTo(float dimAlpha, float scale) {
    if (dimTween_) {
        dimTween_->Kill();
    }
    if (scaleTween_) {
        scaleTween_->Kill();
    }
    if (auto* dim = dimmedBackground.Get()) {
        dimTween_ = engine::TweenShortcuts::Fade(*dim, dimAlpha, TWEEN_TIME);
    }
    if (auto* root = panelRoot.Get()) {
        scaleTween_ = engine::TweenShortcuts::Scale(root->transform(), scale, TWEEN_TIME);
    }
}

void ChallengeGUIStoryPanel::OpenPanel(const StoryIcon& storyIcon, ChallengeGUIList& challengeGUIList) {
    // Each opening starts without the earlier refusal to download; left set, it would keep
    // PlayTitleIntro silent.
    dontWantToDownloadNow = false;
    openedFromGuiList = engine::Ref<ChallengeGUIList>(&challengeGUIList);
    currentStoryIcon = storyIcon;
    const int story = storyIcon.storyNumber;
    if (storyIconHolder && !storyIcon.iconImage.empty()) {
        ReleaseSprite(iconSprite_);
        iconSprite_ = LoadSpriteInto(storyIcon.iconImage, storyIconHolder);
    }
    // Story 41's texts are filed under its translated id, as on the map's pop-up.
    const std::string key = "stories/" + MetaProgression::TranslateStoryId("story" + std::to_string(story));
    // Each text's path is the story's key plus a suffix, so the key "stories/story_gospel" gives
    // "stories/story_gospel_title" for the title.
    const std::pair<engine::Ref<JSONLocalizer>, std::string> texts[] = {
        {titleLocalizer, key + "_title"},
        {descriptionLocalizer, key + "_desc"},
        {scriptureLocalizer, key + "_scripture"}};
    for (const auto& [localizer, path] : texts) {
        if (auto* l = localizer.Get()) {
            l->SetSourceAndEntryPath(LocalizationSource::Stories, path);
        }
    }

    if (auto* dim = dimmedBackground.Get()) {
        dim->raycastTarget = true;
    }
    TweenTo(DimAlpha, OpenScale);

    // One handler, whatever was set by an earlier opening.
    if (auto* button = downloadButton.Get()) {
        engine::Ref<ChallengeGUIStoryPanel> self(this);
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (auto* panel = self.Get()) {
                panel->Download();
            }
        });
    }

    // Narration from an earlier opening must not go on over another story or over the download
    // view.
    StopRoutine(kTitleRoutine);
    auto* downloads = DlcDownloadManager::Instance();
    // A download in any language is enough for this view. Whether the current language is there is
    // found out later by TitleRoutine.
    if (downloads && downloads->IsAnyDownloaded(story)) {
        ScreenParts::SetShown(storyDownloadedPanel, true);
        ScreenParts::SetShown(downloadRequiredPanel, false);
        PlayTitleIntro();
    } else {
        ShowDownloadView();
    }
}

void ChallengeGUIStoryPanel::ShowDownloadView() {
    ScreenParts::SetShown(cancelDownloadButton, false);
    ScreenParts::SetShown(downloadButton, true);
    ScreenParts::SetShown(storyDownloadedPanel, false);
    ScreenParts::SetShown(downloadRequiredPanel, true);
    ScreenParts::SetShown(progBarBGround, false);
}

void ChallengeGUIStoryPanel::PlayTitleIntro() {
    if (dontWantToDownloadNow) {
        return;
    }
    StopRoutine(kTitleRoutine);
    StartRoutine(kTitleRoutine, TitleRoutine());
}

// Looks for the current language's narration on the device and plays it when found. The result
// also goes into currentLanguageSupported, by which HandleReadButtonPressed chooses between
// starting the story and showing the download prompt.
engine::Routine<> ChallengeGUIStoryPanel::TitleRoutine() {
    if (!currentStoryIcon) {
        co_return;
    }
    auto narration = co_await TitleNarration::FindOnDevice(currentStoryIcon->storyNumber);
    currentLanguageSupported = narration.has_value();
    if (narration) {
        co_await TitleNarration::Play(narration->audioName, *assetManager);
    }
}

void ChallengeGUIStoryPanel::Download() {
    if (!StoryPopupDownload::NetworkReachable() || !currentStoryIcon) {
        return;
    }
    // The number is copied into the callback, because the pop-up may be closed or show another
    // story when the download ends.
    const int story = currentStoryIcon->storyNumber;
    engine::Ref<ChallengeGUIStoryPanel> self(this);
    auto ended = [self, story](bool downloaded) {
        // A pop-up rebuilt with its map (a language switch) is not this one; the download is
        // recorded all the same.
        if (auto* panel = self.Get()) {
            panel->DownloadEnded(story, downloaded);
        }
    };
    StopRoutine(kDownloadRoutine);
    StartRoutine(kDownloadRoutine, StoryPopupDownload::Start(
                                       story, {downloadButton, cancelDownloadButton, progressBar}, ended));
}

// Takes the result only if the pop-up is open on the story the download was started for. If story
// 7 finishes while story 12 is shown, 12 differs from 7 and the view stays as it is. Closing does
// not stop the download routine, so this case can occur.
void ChallengeGUIStoryPanel::DownloadEnded(int storyNumber, bool downloaded) {
    // Closed meanwhile, or open on another story: nothing to reopen.
    if (!currentStoryIcon || currentStoryIcon->storyNumber != storyNumber) {
        return;
    }
    if (downloaded) {
        ProcessStoryPanelAfterDownload();
    } else {
        // Nothing was recorded: the download view comes back so the child can try again.
        ShowDownloadView();
    }
}

void ChallengeGUIStoryPanel::ProcessStoryPanelAfterDownload() {
    if (!currentStoryIcon) {
        return;
    }
    // Closing clears currentStoryIcon, so the story is copied first for the reopening below.
    StoryIcon story = *currentStoryIcon;
    engine::Ref<ChallengeGUIList> list = openedFromGuiList;
    // The argument is false because the kid is still on this challenge; true would cancel it in
    // the model just before the pop-up opens again.
    HandleCloseButtonPressed(false);
    if (auto* l = list.Get()) {
        OpenPanel(story, *l);
    }
}

void ChallengeGUIStoryPanel::HandleCloseButtonPressed(bool cancelCurrentChallange) {
    // A failure to resume the music is only logged, so that the rest of the closing still runs and
    // the dim does not go on blocking touches.
    try {
        SoundController::PlayCurrentMusicTrack();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The music cannot resume: ") + e.what());
    }
    currentStoryIcon.reset();
    StopRoutine(kTitleRoutine);
    if (auto* dim = dimmedBackground.Get()) {
        dim->raycastTarget = false;
    }
    TweenTo(0, 0);
    if (auto* manager = StoryPanelManager::Instance()) {
        manager->RefreshStoryNavIcons();
    }
    if (cancelCurrentChallange) {
        if (auto* model = MetaProgression::Instance()) {
            model->CancelCurrentChallenge();
        }
    }
}

// Chooses among three cases. After a refused download the story starts anyway, and the refusal is
// used up by that one press. Otherwise, without support for the current language, the download
// prompt is shown with this panel as its source. With support, the story starts directly.
void ChallengeGUIStoryPanel::HandleReadButtonPressed() {
    GameManager* manager = GameManager::Instance();
    if (!currentStoryIcon || !manager) {
        return;
    }
    const int story = currentStoryIcon->storyNumber;
    if (dontWantToDownloadNow) {
        dontWantToDownloadNow = false;
        manager->StartStory(story);
    } else if (!currentLanguageSupported) {
        if (auto* downloads = DlcDownloadManager::Instance()) {
            downloads->ShowReadDlPrompt(*currentStoryIcon, StoryPanelSource(*this, *this));
        }
    } else {
        manager->StartStory(story);
    }
}

void ChallengeGUIStoryPanel::HandleActivityButtonPressed() {
    if (GameManager* manager = GameManager::Instance(); manager && currentStoryIcon) {
        manager->StartActivity(currentStoryIcon->storyNumber);
    }
}

void ChallengeGUIStoryPanel::Dispose() {
    if (assetManager) {
        assetManager->Dispose();
    }
    ReleaseSprite(iconSprite_);
}

// The tweens act on the dim and the panel root, so they are killed before the assets are let go.
void ChallengeGUIStoryPanel::OnDestroy() {
    if (dimTween_) {
        dimTween_->Kill();
    }
    if (scaleTween_) {
        scaleTween_->Kill();
    }
    Dispose();
}

} // namespace marivel

/*
 * Builds a story pop-up from a prefab, fills it from a story icon asset and tears it down again.
 * Create calls the first Initialize, whose routine loads the asset and hands it to the second
 * Initialize; that one picks the downloaded view or the download view and plays the opening. The
 * button handlers then lead on to GameManager, the download or the challenges panel. Closing goes
 * through HandleCloseButtonPressed to Dispose, while a failed load goes to Dispose directly. The
 * panel is invisible from Awake until the opening, so a path that stops in between has to remove
 * it.
 */
#include "map/StandaloneStoryPanel.h"

#include "accounts/UserDataManager.h"
#include "analytics/Facade.h"
#include "analytics/StoryPopupLoad.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/assets/CatalogImage.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/transitions/AnimationSequences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "map/MenuManager.h"
#include "map/StoryIconDisplay.h"
#include "map/StoryPopupDownload.h"
#include "map/TitleNarration.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

namespace {

using ScreenParts::SetShown;

// The routine has a name so that PlayTitleIntro can stop an earlier run before it starts the next
// one.
constexpr const char* kTitleIntroRoutine = "TitleIntro";

// Maps an activity to the catalog sprite of its button. A value outside the four cases falls past
// the switch to an empty string, which makes Initialize remove the pop-up.
std::string ButtonSprite(ActivityType type) {
    switch (type) {
    case ActivityType::StoryMixup:
        return StandaloneStoryPanel::StoryMixupButton;
    case ActivityType::MemoryMatch:
        return StandaloneStoryPanel::MemoryMatchButton;
    case ActivityType::ColoringPage:
        return StandaloneStoryPanel::ColoringPageButton;
    case ActivityType::StickerSheet:
        return StandaloneStoryPanel::StickerSheetButton;
    }
    return {};
}

} // namespace

// Returns null when the prefab gives no instance. Otherwise the asset load has just been started,
// so currentStoryIcon may still be empty when the caller gets the panel.
StandaloneStoryPanel* StandaloneStoryPanel::Create(int storyID, StandaloneStoryPanelState storyState,
                                                   engine::Transform* parentTransform) {
    auto* panel = PrefabCacher::CreateInstance<StandaloneStoryPanel>(TemplateName, parentTransform);
    if (!panel) {
        return nullptr;
    }
    // Story 41 has a word in its string keys in place of its number: it gives
    // "stories/story_gospel_title", while story 3 gives "stories/story3_title".
    const std::string x = storyID == 41 ? "_gospel" : std::to_string(storyID);
    panel->Initialize(storyID, "stories/story" + x + "_title", "stories/story" + x + "_scripture",
                      storyState);
    return panel;
}

void StandaloneStoryPanel::Awake() {
    // Invisible until its asset has loaded and the opening plays.
    if (auto* dimmer = backgroundDimmer.Get()) {
        dimmer->alpha = 0;
    }
    if (auto* root = panelRoot.Get()) {
        root->transform().setLocalScale({0, 0, 0});
    }
    Assets();
    // The listeners hold a Ref and look the panel up at each click, so a click that arrives after
    // the panel is gone does nothing.
    engine::Ref<StandaloneStoryPanel> self(this);
    auto bind = [self](const engine::Ref<engine::Button>& button, void (StandaloneStoryPanel::*handler)()) {
        if (auto* b = button.Get()) {
            b->onClick.AddListener([self, handler] {
                if (auto* panel = self.Get()) {
                    (panel->*handler)();
                }
            });
        }
    };
    // challengeButton is not bound here: Initialize gives it a listener only while a challenge is
    // current.
    bind(downloadButton, &StandaloneStoryPanel::HandleDownloadButtonPressed);
    bind(closeButton, &StandaloneStoryPanel::HandleCloseButtonPressed);
    bind(readButton, &StandaloneStoryPanel::HandleReadButtonPressed);
    bind(activityButton, &StandaloneStoryPanel::HandleActivityButtonPressed);
}

// Creates the asset manager on first use and returns the same one afterwards, so callers need no
// null check.
AssetManager& StandaloneStoryPanel::Assets() {
    if (!_assetManager) {
        _assetManager = std::make_unique<AssetManager>();
    }
    return *_assetManager;
}

void StandaloneStoryPanel::Initialize(int storyNum, std::string storyNameEntry, std::string verseEntry,
                                      StandaloneStoryPanelState storyState) {
    // Stored before the routine starts, because RemoveInvisible reports this number if the asset
    // does not load.
    storyNumber_ = storyNum;
    StartRoutine(LoadAndInitialize(storyNum, std::move(storyNameEntry), std::move(verseEntry), storyState));
}

// The strings are taken by value because a coroutine keeps its parameters in its own frame;
// references to the caller's strings could dangle once the routine is suspended.
engine::Routine<> StandaloneStoryPanel::LoadAndInitialize(int storyNum, std::string storyNameEntry,
                                                          std::string verseEntry,
                                                          StandaloneStoryPanelState storyState) {
    auto getter = AssetManager::GetJsonAsType<StoryIcon>(StoryIcon::KeyFor(storyNum));
    co_await getter->WaitForCompletion();
    // Completion does not mean success: the wait can end without an asset, and the call below
    // dereferences it.
    if (!getter->asset) {
        engine::Log::Warning("[SSP] Failed to load StoryIcon data for story " + std::to_string(storyNum));
        RemoveInvisible("its story icon asset did not load");
        co_return;
    }
    Initialize(*getter->asset, storyNameEntry, verseEntry, storyState);
}

void StandaloneStoryPanel::RemoveInvisible(const std::string& why) {
    // No invisible dimmer is left over the map.
    engine::Log::Error("The story pop-up of story " + std::to_string(storyNumber_) + " is removed: " + why);
    // There is nothing on screen to animate, so the close sequence is skipped.
    Dispose();
}

// Fills the panel from a loaded icon and then opens it. On a first call the texts, sprites and
// views are set while the panel is still at scale 0, so the reader does not see them change.
void StandaloneStoryPanel::Initialize(const StoryIcon& storyIcon, const std::string& storyNameEntry,
                                      const std::string& verseEntry, StandaloneStoryPanelState storyState) {
    currentStoryIcon = storyIcon;
    // From here on the number comes from the asset, not from Create; the download check, the
    // description key and the analytics event use it.
    storyNumber_ = storyIcon.storyNumber;
    // Cleared before PlayTitleIntro is called below, which returns at once while this flag is set.
    _dontWantToDownloadNow = false;
    _storyState = storyState;
    if (auto* title = titleLocalizer.Get()) {
        title->SetSourceAndEntryPath(LocalizationSource::Stories, storyNameEntry);
    }
    if (auto* verse = scriptureLocalizer.Get()) {
        verse->SetSourceAndEntryPath(LocalizationSource::Stories, verseEntry);
    }
    if (auto* icon = myStoryIconDisplay.Get()) {
        icon->SetStoryIcon(storyIcon);
    }
    // Decided before a view is switched or a narration started, so an unknown activity value ends
    // here with the panel still invisible.
    const std::string sprite = ButtonSprite(storyIcon.activityType);
    if (sprite.empty()) {
        RemoveInvisible("its activity type " + std::to_string(static_cast<int>(storyIcon.activityType)) +
                        " is none of the four");
        return;
    }
    if (auto* image = activityButtonImage.Get()) {
        // The old handle is released before it is overwritten; otherwise a second call would lose
        // track of the sprite it holds.
        ReleaseSprite(activitySprite_);
        activitySprite_ = LoadSpriteInto(sprite, activityButtonImage);
        image->color = engine::Color{1, 1, 1, 1};
    }

    auto* downloads = DlcDownloadManager::Instance();
    // A missing download manager is treated like a story that is not downloaded: the download view
    // is shown.
    if (downloads && downloads->IsAnyDownloaded(storyNumber_)) {
        SetShown(storyDownloadedPanel, true);
        SetShown(downloadRequiredPanel, false);
        if (_storyState == StandaloneStoryPanelState::StoryOpened) {
            PlayTitleIntro();
        }
        GameManager* manager = GameManager::Instance();
        // A current challenge puts the challenges button in the place of Read; this branch and the
        // next show one and hide the other.
        if (manager && manager->currentChallenge) {
            SetShown(readButton, false);
            SetShown(challengeButton, true);
            if (auto* b = challengeButton.Get()) {
                engine::Ref<StandaloneStoryPanel> self(this);
                // Old listeners go first, so that running Initialize again does not make one press
                // call the handler twice.
                b->onClick.RemoveAllListeners();
                b->onClick.AddListener([self] {
                    if (auto* panel = self.Get()) {
                        panel->ChallengesButtonPressed();
                    }
                });
            }
        } else {
            SetShown(readButton, true);
            SetShown(challengeButton, false);
            if (auto* b = challengeButton.Get()) {
                b->onClick.RemoveAllListeners();
            }
        }
    } else {
        // The download view starts with Download on offer and both Cancel and the bar's background
        // hidden. DownloadEnded restores these three after a failed download.
        SetShown(cancelDownloadButton, false);
        SetShown(downloadButton, true);
        SetShown(storyDownloadedPanel, false);
        SetShown(downloadRequiredPanel, true);
        SetShown(progBarBGround, false);
        SetShown(challengeButton, false);
    }

    auto* root = panelRoot.Get();
    auto* dimmer = backgroundDimmer.Get();
    if (root && dimmer) {
        // Undoes the zero scale set in Awake before the sequence is given the same transform.
        root->transform().setLocalScale({1, 1, 1});
        AnimationSequences::PlayWindowOpenSequence(root->transform(), *dimmer);
    }

    // One flag decides the button text, the description and the analytics value, so the three
    // agree. When it is false, story 3 takes its description from "stories/story3_desc"; when it
    // is true, stories share one App text.
    const bool complete = _storyState == StandaloneStoryPanelState::StoryComplete;
    if (auto* label = readButtonTextLocalizer.Get()) {
        label->SetSourceAndEntryPath(LocalizationSource::App, complete ? ReadAgainPath : ReadPath);
    }
    if (auto* description = descriptionLocalizer.Get()) {
        if (complete) {
            description->SetSourceAndEntryPath(LocalizationSource::App, EndPageDescriptionPath);
        } else {
            description->SetSourceAndEntryPath(LocalizationSource::Stories,
                                               "stories/story" + std::to_string(storyNumber_) + "_desc");
        }
    }

    // Comes after the activity check, so a panel removed for its activity type reports no
    // impression.
    if (auto* facade = analytics::Facade::Instance()) {
        facade->OnContentImpression(analytics::StoryPopupLoad("Story[storyId].StandaloneStoryPanel",
                                                              std::to_string(storyNumber_), complete));
    }
}

void StandaloneStoryPanel::PlayTitleIntro() {
    if (_dontWantToDownloadNow) {
        return;
    }
    // Stopping the earlier run first keeps two title narrations from overlapping.
    StopRoutine(kTitleIntroRoutine);
    StartRoutine(kTitleIntroRoutine, TitleIntro());
}

engine::Routine<> StandaloneStoryPanel::TitleIntro() {
    // Puts the search off to the next frame, so it does not run inside the Initialize call that
    // started it.
    co_await engine::NextFrame{};
    auto narration = co_await TitleNarration::FindOnDevice(storyNumber_);
    // HandleReadButtonPressed reads this result: while it is false, Read in the StoryOpened state
    // leads to the download prompt.
    _currentLanguageSupported = narration.has_value();
    if (narration) {
        engine::Log::Info("Attempting to play Audio:" + narration->audioName);
        co_await TitleNarration::Play(narration->audioName, Assets());
    }
}

// In a state other than StoryOpened the story starts at once. In StoryOpened it starts if
// _dontWantToDownloadNow is set, which one press uses up, or if TitleIntro found a narration on
// the device; otherwise the download prompt is shown.
void StandaloneStoryPanel::HandleReadButtonPressed() {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        return;
    }
    if (_storyState != StandaloneStoryPanelState::StoryOpened) {
        manager->StartStory(storyNumber_);
        return;
    }
    if (_dontWantToDownloadNow) {
        _dontWantToDownloadNow = false;
        manager->StartStory(storyNumber_);
    } else if (!_currentLanguageSupported) {
        if (auto* downloads = DlcDownloadManager::Instance(); downloads && currentStoryIcon) {
            downloads->ShowReadDlPrompt(*currentStoryIcon, StoryPanelSource(*this, *this));
        }
    } else {
        manager->StartStory(storyNumber_);
    }
}

void StandaloneStoryPanel::HandleActivityButtonPressed() {
    if (auto* manager = GameManager::Instance()) {
        manager->StartActivity(storyNumber_);
    }
}

// Stops here when the network is not reachable. Otherwise the download runs as a routine of this
// component and reports its outcome through the callback.
void StandaloneStoryPanel::HandleDownloadButtonPressed() {
    if (!StoryPopupDownload::NetworkReachable()) {
        return;
    }
    engine::Ref<StandaloneStoryPanel> self(this);
    auto ended = [self](bool downloaded) {
        // A pop-up gone meanwhile hears nothing; the download is recorded all the same.
        if (auto* panel = self.Get()) {
            panel->DownloadEnded(downloaded);
        }
    };
    StartRoutine("Download", StoryPopupDownload::Start(
                                 storyNumber_, {downloadButton, cancelDownloadButton, progressBar}, ended));
}

void StandaloneStoryPanel::DownloadEnded(bool downloaded) {
    if (downloaded) {
        // A finished download closes the pop-up; it does not switch to the downloaded view.
        HandleCloseButtonPressed();
        return;
    }
    // Nothing was recorded: the download view comes back so the reader can try again.
    SetShown(downloadButton, true);
    SetShown(cancelDownloadButton, false);
    SetShown(progBarBGround, false);
}

void StandaloneStoryPanel::HandleCloseButtonPressed() {
    // Ignores further presses while the close animation is running. The flag is not reset, so a
    // panel goes through closing once.
    if (handledClickClose) {
        return;
    }
    handledClickClose = true;
    if (auto* manager = GameManager::Instance()) {
        manager->ClearStoryAndChallenge();
    }
    auto* root = panelRoot.Get();
    auto* dimmer = backgroundDimmer.Get();
    // Without both parts there is no animation whose end could call Dispose, so it is called right
    // here.
    if (!root || !dimmer) {
        Dispose();
        return;
    }
    engine::Ref<StandaloneStoryPanel> self(this);
    AnimationSequences::PlayWindowCloseSequence(root->transform(), *dimmer)->OnComplete([self] {
        if (auto* panel = self.Get()) {
            panel->Dispose();
        }
    });
}

void StandaloneStoryPanel::ChallengesButtonPressed() {
    engine::Log::Info("<color=#40e0d0>ChallengesButtonPressed calling OpenChallengesPanel</color>");
    // The current challenge is read and passed on before closing, because HandleCloseButtonPressed
    // calls ClearStoryAndChallenge.
    if (auto* menu = MenuManager::Instance()) {
        menu->OpenChallengesPanelToChallenge(MetaProgression::CurrentChallenge());
    }
    HandleCloseButtonPressed();
}

void StandaloneStoryPanel::Dispose() {
    // A removal and the end of a close animation can both lead here; the flag keeps the object
    // from being destroyed twice.
    if (disposed_) {
        return;
    }
    disposed_ = true;
    if (_assetManager) {
        _assetManager->Dispose();
    }
    ReleaseSprite(activitySprite_);
    engine::Destroy(gameObject());
}

// Covers a panel that is destroyed without Dispose, for instance along with its parent. After
// Dispose the same releases run again, so they must tolerate a repeat.
void StandaloneStoryPanel::OnDestroy() {
    if (_assetManager) {
        _assetManager->Dispose();
    }
    ReleaseSprite(activitySprite_);
}

// False while there is no kid progress or no loaded icon. The lookup goes by the asset's storyID,
// not by its storyNumber.
bool StandaloneStoryPanel::IsStoryRead() const {
    PlayerProgress* progress = UserDataManager::CurrentKidProgress();
    return progress && currentStoryIcon && progress->IsStoryRead(currentStoryIcon->storyID);
}

} // namespace marivel

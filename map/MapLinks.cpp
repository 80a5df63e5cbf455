// The map layer's services in the links of the layers below: the gem rules the story player
// reads, the map's windows the window factory opens, the stand-alone story pop-up and the pop-up
// canvas's name, the award pop-ups, the icon press of deep links, the map menu's profile button and layout
// direction, the read-time download prompt and the manage-stories list's refresh.
#include "map/MapLinks.h"

#include "accounts/IMapMenu.h"
#include "accounts/UserDataManager.h"
#include "core/downloads/IManageStoriesList.h"
#include "core/downloads/ReadDownloadPrompt.h"
#include "core/services/IStoryIcons.h"
#include "core/services/IStoryPanels.h"
#include "core/services/IStoryProgression.h"
#include "core/windows/IMapWindows.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticRegistrar.h"
#include "map/MenuManager.h"
#include "map/ReadDloadController.h"
#include "map/StandaloneStoryPanel.h"
#include "map/StoryIconDisplay.h"
#include "map/StoryPanelManager.h"
#include "map/progression/AwardCompleteWindow.h"
#include "map/progression/ChallengeCompleteAnnouncementWindow.h"
#include "map/progression/GemCollectedWindow.h"
#include "map/progression/IAwardWindows.h"
#include "map/progression/MetaProgression.h"
#include "map/settings/ManageStoriesPopulator.h"
#include "map/settings/SettingsWindowManager.h"
#include "map/settings/StoryDownloadManagerWindow.h"

namespace marivel {

namespace {

// The gem limits are static values and work without a model; recording an answer needs the live
// instance.
struct MapStoryProgression : IStoryProgression {
    int maxGemsPerPlaythrough() override { return MetaProgression::maxGemsPerPlaythrough; }
    int gemSpawnChance() override { return MetaProgression::gemSpawnChance; }
    void TriviaQuestionAnswered(const std::string& questionId) override {
        // Without a model the answer is dropped and only logged; it is not queued for later.
        if (MetaProgression* model = MetaProgression::Instance()) {
            model->TriviaQuestionAnswered(questionId);
        } else {
            engine::Log::Error("The answer to " + questionId +
                               " is not recorded: the progression model does not exist");
        }
    }
};

// The map's windows as the window factory opens them. Those not built yet keep their recording
// stand-ins.
struct MapWindows : IMapWindows {
    // Both Create calls hand the new window back as a plain Component, so the factory's side needs
    // no knowledge of the map's window classes.
    engine::Component* CreateAwardCompleteWindow(LocalizationSource localizationSource,
                                                 const std::string& titleEntry) override {
        return AwardCompleteWindow::Create(localizationSource, titleEntry);
    }
    engine::Component* CreateGemCollectedWindow(const CollectedItemInfo& item) override {
        return GemCollectedWindow::Create(item);
    }
    void CreateStoryDownloadsWindow() override {
        // Keeps a second request from building another downloads window while one exists.
        if (!StoryDownloadManagerWindow::Instance()) {
            StoryDownloadManagerWindow::Create();
        }
    }
    void CreateSettingsWindow() override { SettingsWindowManager::EnterSettingsMenus(); }

    std::shared_ptr<IMapWindows> notBuilt = IMapWindows::MakeNotBuilt();
};

// The progression model's pop-ups.
struct AwardWindows : IAwardWindows {
    void ShowChallengeCompleteAnnouncement(const std::string& challengeId) override {
        MetaProgression* model = MetaProgression::Instance();
        // A missing model and an unknown id both end as a null challenge, so they share one error
        // path and the dereference below is reached only with a real challenge.
        const Challenge* challenge = model ? model->GetChallenge(challengeId) : nullptr;
        if (!challenge) {
            engine::Log::Error("No announcement for the unknown challenge " + challengeId);
            return;
        }
        ChallengeCompleteAnnouncementWindow::CreateForChallenge(*challenge);
    }
    void ShowAwardComplete(const std::string& achievementName) override {
        // The overload that takes an achievement name, unlike the factory's call above, which
        // passes a localisation source and a title entry.
        AwardCompleteWindow::Create(achievementName);
    }
};

// Both methods look up the panel manager and its canvas on every call, so they follow the map that
// exists at that moment.
struct StoryPanels : IStoryPanels {
    engine::Ref<engine::Component> Create(int storyID, StoryPanelState storyState) override {
        auto* manager = StoryPanelManager::Instance();
        auto* canvas = manager ? manager->PopUpCanvas.Get() : nullptr;
        // Covers both a missing manager and a manager whose canvas reference is empty. The caller
        // gets an empty Ref and has to check it.
        if (!canvas) {
            engine::Log::Error("The story pop-up of story " + std::to_string(storyID) +
                               " cannot open: the map has no pop-up canvas");
            return nullptr;
        }
        // The pop-up is given the canvas's transform as its parent, which is why the canvas is
        // required first.
        return engine::Ref<engine::Component>(
            StandaloneStoryPanel::Create(storyID, storyState, &canvas->transform()));
    }
    std::string PopUpCanvasName() const override {
        auto* manager = StoryPanelManager::Instance();
        auto* canvas = manager ? manager->PopUpCanvas.Get() : nullptr;
        // An empty string tells the caller that there is no canvas now.
        return canvas ? canvas->name() : std::string();
    }
};

struct StoryIcons : IStoryIcons {
    void Click(const std::string& storyName) override {
        // Searches the scene on each call, so no icon list has to be kept in step with map
        // rebuilds.
        for (auto* icon : engine::GameObject::FindObjectsOfType<StoryIconDisplay>()) {
            // The given name is compared with the icon's storyID, not its number; icons without
            // story data are skipped.
            if (icon->GetStoryIcon() && icon->GetStoryIcon()->storyID == storyName) {
                icon->Click();
                // Only the first match is pressed, and the loop does not touch the other icons
                // after the click has run.
                return;
            }
        }
        engine::Log::Warning("No story icon on the map for " + storyName);
    }
};

// Forwards to the current menu. The two display calls do nothing without one, since the menu
// exists only along with a map.
struct MapMenu : IMapMenu {
    void SetProfileButton(int kidId, bool hasKid) override {
        auto* menu = MenuManager::Instance();
        if (!menu) {
            return;
        }
        // kidId is ignored when hasKid is false, and the menu then receives null. The local
        // pointer holds the kid for the length of the call, while the menu is handed only a raw
        // pointer.
        auto kid = hasKid ? UserDataManager::GetKidById(kidId) : nullptr;
        menu->SetProfileButton(kid.get());
    }
    void DisplayCorrectMapOrientation() override {
        if (auto* menu = MenuManager::Instance()) {
            menu->DisplayCorrectMapOrientation();
        }
    }
    // Returns false when the menu, the model or the challenge is missing, so the caller can tell
    // that nothing was opened.
    bool OpenChallengesPanelToChallenge(const std::string& challengeId) override {
        auto* menu = MenuManager::Instance();
        MetaProgression* model = MetaProgression::Instance();
        const Challenge* challenge = model ? model->GetChallenge(challengeId) : nullptr;
        if (!menu || !challenge) {
            return false;
        }
        menu->OpenChallengesPanelToChallenge(challenge);
        return true;
    }
};

struct ReadDownloadPrompts : IReadDownloadPrompts {
    IReadDloadController* Create() override { return ReadDloadController::Create(); }
};

// The download manager's refresh after a deletion reaches the list only while it is open.
struct ManageStoriesList : IManageStoriesList {
    void RefreshStoryList() override {
        if (auto* list = ManageStoriesPopulator::Instance()) {
            list->RefreshStoryList();
        }
    }
};

// Runs the same installer that callers reach through the header, so both routes set up an
// identical set of links.
engine::StaticRegistrar registrar([] { InstallMapLinks(); });

} // namespace

// Each call makes fresh service objects and hands them to their links. The services look up the
// map's managers when used instead of storing them, so installing before a scene exists works and
// installing again loses no map state. A new service of this layer needs its own line here.
void InstallMapLinks() {
    Link<IStoryProgression>::Use(std::make_shared<MapStoryProgression>());
    Link<IMapWindows>::Use(std::make_shared<MapWindows>());
    Link<IAwardWindows>::Use(std::make_shared<AwardWindows>());
    Link<IStoryPanels>::Use(std::make_shared<StoryPanels>());
    Link<IStoryIcons>::Use(std::make_shared<StoryIcons>());
    Link<IMapMenu>::Use(std::make_shared<MapMenu>());
    Link<IReadDownloadPrompts>::Use(std::make_shared<ReadDownloadPrompts>());
    Link<IManageStoriesList>::Use(std::make_shared<ManageStoriesList>());
}

} // namespace marivel

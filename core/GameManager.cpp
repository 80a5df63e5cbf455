/*
 * Drives the start-up run and holds the current story. Awake fills one shared StartupList in a
 * fixed order; every scene load then tries RunStartup a frame later, until a run gets through. A
 * run walks the list for ExecuteInit, walks it again for ExecuteLateInit and fires
 * OnStartupComplete; StartupComplete then migrates the gameplay, checks story 1's download and
 * picks the window to show. GameManager is itself a step in that list, and its ExecuteInit starts
 * the data loading as a routine.
 */
#include "core/GameManager.h"
#include "core/stories/StoryId.h"

#include "core/Constants.h"
#include "core/DataLoader.h"
#include "core/GlobalAssets.h"
#include "core/LocalizationManager.h"
#include "core/PlayerPrefs.h"
#include "core/ProgressNotifications.h"
#include "core/WindowManager.h"
#include "core/assets/AssetManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/services/IProfileWindows.h"
#include "core/services/IUserDataService.h"
#include "core/sound/SoundController.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenManager.h"

#include <cstdio>

namespace marivel {

namespace {

// A function-local static is built on first use, so the list exists even for a caller that runs
// during static initialisation.
StartupList& List() {
    static StartupList list;
    return list;
}

} // namespace

StartupList& GameManager::pendingStartupObjects() {
    return List();
}

engine::Event<>& GameManager::OnStartupComplete() {
    static engine::Event<> event;
    return event;
}

engine::Event<int, StoryState>& GameManager::storyEnded() {
    static engine::Event<int, StoryState> event;
    return event;
}

engine::Event<int>& GameManager::storyStarted() {
    static engine::Event<int> event;
    return event;
}

void GameManager::RegisterStartup(const std::string& key, IScheduledStartup* obj) {
    List().Register(key, StartupStep(obj));
}

void GameManager::AddToStartupSequence(const std::string& typeName) {
    List().AddPlaceholder(typeName);
}

std::string GameManager::CurrentStoryID() {
    return currentStoryInt ? StoryId(*currentStoryInt).Key() : std::string("story");
}

// With currentStoryInt empty, CurrentStoryID returns the bare "story" and a tap on a scripture
// text does nothing.
void GameManager::ClearStoryAndChallenge() {
    engine::Log::Info(Constants::Tag(Constants::Colors::GameState, "ClearStoryAndChallenge"));
    currentStoryInt.reset();
    currentChallenge.reset();
    currentChallengeStoryId.reset();
    challengeNotification.reset();
}

void GameManager::Awake() {
    // A second GameManager leaves before it subscribes or refills the list. Its subscription id
    // stays 0, so its OnDestroy leaves the scene event alone.
    if (Instance() && Instance() != this) {
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Singleton<GameManager>::Awake();
    engine::DontDestroyOnLoad(gameObject());
    sceneLoadedSubscription_ = engine::SceneManager::sceneLoaded().Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    SetStartupSequence();
}

void GameManager::OnDestroy() {
    if (sceneLoadedSubscription_) {
        engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedSubscription_);
        sceneLoadedSubscription_ = 0;
    }
}

void GameManager::SetStartupSequence() {
    // Drops anything registered before this Awake, so steps that register themselves must do so
    // later.
    List().Clear();
    IScheduledStartup* userData = Link<IUserDataService>::Get().StartupStep();
    if (userData) {
        RegisterStartup("UserDataManager", userData);
    } else {
        // Without a user data step, a placeholder under the same key keeps its place at the front.
        AddToStartupSequence("UserDataManager");
    }
    RegisterStartup("GameManager", this);
    RegisterStartup("LocalizationManager", &LocalizationManager::Instance());
    List().Register("InitGlobalAssets", StartupStep(std::make_shared<InitGlobalAssets>()));
    for (const char* key :
         {"DlcDownloadManager", "MetaProgression", "GlobalMenuMapSpawner", "CollectiblesButton",
          "PushNotificationManager", "MenuManager", "ServerMessageQueue", "Facade", "AttributionFacade",
          "AppleSignUpManager", "CloudServicesInitializer"}) {
        AddToStartupSequence(key);
    }
}

void GameManager::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    // The manager is passed as a parameter, not captured: parameters are copied into the coroutine
    // frame, while captures would die with the temporary lambda before the routine resumes.
    StartRoutine([](GameManager* self) -> engine::Routine<> {
        co_await engine::NextFrame{};
        self->RunStartup();
    }(this));
}

void GameManager::RunStartup() {
    if (startupRan) {
        return;
    }
    // startupRan is still false when a step throws, which is what lets the next scene load try
    // again. Only exceptions derived from std::exception are caught.
    try {
        RunStartupSequence();
    } catch (const std::exception& e) {
        engine::Log::Error(
            std::string("The start-up run failed and will run again after the next scene load: ") + e.what());
        return;
    }
    StartupComplete();
}

void GameManager::RunStartupSequence() {
    auto& list = List();
    // The whole ExecuteInit walk comes before the ExecuteLateInit walk, so late work can build on
    // what other steps set up in the first.
    list.Walk(true, [](IScheduledStartup& step) { step.ExecuteInit(nullptr); });
    list.Walk(false, [](IScheduledStartup& step) { step.ExecuteLateInit(nullptr); });
    list.RemoveCompleted();
    OnStartupComplete().Invoke();
    // Subscribers are dropped once called, so a handler is not called again by a later run.
    OnStartupComplete().Clear();
}

void GameManager::StartupComplete() {
    if (startupRan) {
        return;
    }
    Link<IUserDataService>::Get().MigrateGameplay();
    if (ProgressNotifications::playerProgressUpdated.HasSubscribers()) {
        ProgressNotifications::playerProgressUpdated.Invoke();
    }
    engine::Log::Info(Constants::Tag(Constants::Colors::AppFlow, "GameManager Startup Processed"));
    startupRan = true;
    CheckStory1Downloaded();
    // The sign-in prompt wins: with promptForLoginAtStartup set, only the sign-in window opens,
    // account or not. Without it, an account opens the profile window and no account opens
    // neither.
    bool hasAccount = Link<IUserDataService>::Get().HasAccount();
    if (hasAccount && !promptForLoginAtStartup) {
        WindowManager::CreateProfileWindow();
    }
    if (promptForLoginAtStartup) {
        Link<IProfileWindows>::Get().CreateSignInWindow();
    }
}

void GameManager::CheckStory1Downloaded() {
    DlcDownloadManager* downloads = DlcDownloadManager::Instance();
    if (!downloads) {
        engine::Log::Warning("CheckStory1Downloaded: there is no download manager; story 1 is not checked");
        return;
    }
    if (!downloads->IsAnyDownloaded(Story1Number)) {
        StartRoutine("DownloadStory1", DownloadStory1());
    }
}

engine::Routine<> GameManager::DownloadStory1() {
    // The audio file name is looked up in story 1's string table, so the table is cached first.
    LocalizationManager::CacheStoryJson(Story1Number);
    char path[64];
    std::snprintf(path, sizeof path, DlcDownloadManager::NarrationPathFormat, Story1Number);
    auto file = SoundController::GetLocalizedStoryAudioFileName(Story1Number, path);
    if (!file) {
        engine::Log::Error(std::string("Story 1's string table has no entry audio/") + path +
                           "; story 1 is not downloaded");
        co_return;
    }
    const std::string key = AssetManager::GetAssetLoadingName(*file);
    // The key belongs to the language of this moment; that is the one recorded.
    const Languages language = LocalizationManager::Instance().GetCurrentLanguageCode();
    auto download = engine::ContentCatalog::Instance().DownloadDependencies(key);
    while (!download->IsDone()) {
        co_await engine::EndOfFrame{};
    }
    if (!download->Succeeded()) {
        engine::Log::Error("The automatic download of story 1 (" + key + ") failed: " + download->Error() +
                           "; it is not recorded and is tried again at the next start");
        co_return;
    }
    // The manager is fetched again here because many frames may have passed since
    // CheckStory1Downloaded saw it.
    if (DlcDownloadManager* downloads = DlcDownloadManager::Instance()) {
        downloads->SetDownloaded(language, Story1Number);
    }
}

void GameManager::ExecuteInit(void*) {
    engine::TweenManager::Instance().Init();
    PlayerPrefs::Get().Save();
    engine::Time::setTargetFrameRate(TargetFrameRate);
    engine::Screen::setMultiTouchEnabled(false);
    // Load is a member coroutine that keeps using its DataLoader after suspending, so the member
    // must hold the object until the routine ends. The catalog may still be loading when this
    // returns, so later steps can't count on its keys.
    _dataLoader = std::make_shared<DataLoader>();
    StartRoutine(_dataLoader->Load());
    ClearStoryAndChallenge();
}

void GameManager::InitGlobalAssets::ExecuteInit(void*) {
    GlobalAssets::CreateOnce();
}

// Resets the static state so a test can go through start-up again. Without an empty instance_ the
// next manager could take itself for a duplicate, and with startupRan still true RunStartup would
// return at once.
void GameManager::ResetForTests() {
    List().Clear();
    OnStartupComplete().Clear();
    storyEnded().Clear();
    storyStarted().Clear();
    startupRan = false;
    promptForLoginAtStartup = false;
    currentStoryInt.reset();
    instance_ = {};
    GlobalAssets::Forget();
    DlcDownloadManager::ResetForTests();
}

} // namespace marivel

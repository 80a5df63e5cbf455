#pragma once

#include "core/ForEachAsync.h"
#include "core/IStoryManager.h"
#include "core/Singleton.h"
#include "core/StoryState.h"
#include "core/startup/IScheduledStartup.h"
#include "core/startup/StartupList.h"
#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Scene;
enum class LoadSceneMode;
} // namespace engine

namespace marivel {

class DataLoader;
class ScreenTransition;

// The persistent app manager: the ordered start-up list and its run, and the
// shared state of the story being played. Created in the first scene before
// any other component that registers a start-up step.
class GameManager : public Singleton<GameManager>, public IScheduledStartup {
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr int Story1Number = 1;

    // Start-up list (process-wide).
    static void RegisterStartup(const std::string& key, IScheduledStartup* obj);
    static void AddToStartupSequence(const std::string& typeName);
    static StartupList& pendingStartupObjects();
    static engine::Event<>& OnStartupComplete();
    static inline bool startupRan = false;
    static inline bool promptForLoginAtStartup = false;

    // Shared story state.
    static inline std::optional<int> currentStoryInt;
    static engine::Event<int, StoryState>& storyEnded();
    static engine::Event<int>& storyStarted();
    int lastStoryID = -1;
    // The map's challenges by id (the map layer owns the records).
    std::optional<std::string> currentChallenge;
    std::optional<std::string> currentChallengeStoryId;
    std::optional<std::string> challengeNotification;
    // The stand-alone story pop-up opened over the map after the last story (absent once closed).
    engine::Ref<engine::Component> windowStoryComplete;

    // "story" followed by the current story number, or "story" alone.
    static std::string CurrentStoryID();
    static void SetStoryId(int storyId) { currentStoryInt = storyId; }
    void ClearStoryAndChallenge();
    void ClearState() { ClearStoryAndChallenge(); }

    // Scene flow. Every move goes behind a black fade overlay; the routines
    // run on the app manager, so no scene change cuts them off.
    static constexpr const char* MenuSceneName = "GlobalMenu";
    static constexpr const char* StorySceneName = "StoryScene";
    // How long a story's first page may take to report ready (unscaled
    // seconds) before the entry gives up and returns to the map.
    static inline double StoryContentTimeout = 30.0;
    // The story that offers the reading app instead of a final question.
    static constexpr int ReadingAppStoryNumber = 41;

    // Sets the current story and opens it: fade to black, its string table,
    // "StoryScene", then fade in once its first page reports ready.
    void StartStory(int storyNum);
    // Handler of the story manager's EventClosed: back to the map, then the
    // pop-up and question, attribution, analytics and storyEnded.
    void ExitStory(IStoryManager& storyManager, bool openStoryTitle);
    // Handler of the story manager's StoryContentLoaded.
    void StoryContentLoaded() { storyContentLoaded = true; }
    // Hosts the activity registry's launch routine; the current story stays.
    void StartActivity(int storyNum);
    // Back to the map, optionally with a story's pop-up (StoryIncomplete).
    static void GoToMenu(std::optional<int> storyPanelToShow);

    IStoryManager* currentStoryManager() const {
        return _currentStoryManagerAlive ? _currentStoryManager : nullptr;
    }
    bool storyContentLoaded = false;

    // The app manager's own start-up step.
    void ExecuteInit(void* context) override;
    void ExecuteLateInit(void*) override {}

    // Runs the list unless a run has completed; called one frame after every scene load.
    void RunStartup();
    // Downloads story 1 when the download manager has no language of it on the device.
    void CheckStory1Downloaded();
    // Caches story 1's table, downloads its title narration of the current language and, once
    // the download has succeeded, records story 1 as downloaded in that language.
    engine::Routine<> DownloadStory1();

    // Bounded-parallel for-each on worker threads (see ForEachAsync).
    template <class T>
    static std::future<void> ForEachAsync(std::vector<T> source, int maxDegreeOfParallelism,
                                          std::function<void(const T&)> body) {
        return marivel::ForEachAsync(std::move(source), maxDegreeOfParallelism, std::move(body));
    }

    // Forgets every process-wide start-up state (tests and a fresh engine).
    static void ResetForTests();

    // The step that creates the global-assets object from the built-in resources.
    class InitGlobalAssets : public IScheduledStartup {
    public:
        void ExecuteInit(void* context) override;
        void ExecuteLateInit(void*) override {}
    };

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetStartupSequence();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void RunStartupSequence();
    void StartupComplete();

    engine::Routine<> StoryEntryRoutine(int storyId);
    engine::Routine<> StoryExitRoutine(IStoryManager* storyManager, bool openStoryTitle);
    engine::Routine<> GoToMenuRoutine(std::optional<int> storyPanelToShow,
                                      std::function<void()> beforeUnload);
    // Steps of the return to the map that follow an opaque overlay.
    engine::Routine<> ReturnUnderOverlay(engine::Ref<ScreenTransition> overlay,
                                         std::optional<int> storyPanelToShow,
                                         std::function<void()> beforeUnload);
    void TakeStoryManager(IStoryManager* storyManager);
    void ReleaseStoryManager();

    IStoryManager* _currentStoryManager = nullptr;
    engine::Ref<engine::Component> _currentStoryManagerAlive;
    engine::Event<IStoryManager&, bool>::Id closedSubscription_ = 0;
    engine::Event<>::Id contentLoadedSubscription_ = 0;
    // Counts story exits, so an entry still waiting for its first page sees
    // that the story was closed meanwhile.
    int storyExits_ = 0;

    std::shared_ptr<DataLoader> _dataLoader;
    int sceneLoadedSubscription_ = 0;
    bool duplicate_ = false;
};

} // namespace marivel

// The app manager's scene flow: story entry and exit, the return to the map
// and the activity start. Every move goes behind a black fade overlay.
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ProgressNotifications.h"
#include "core/WindowManager.h"
#include "core/platform/AttributionFacade.h"
#include "core/services/IActivityService.h"
#include "core/services/IStoryCompletionReport.h"
#include "core/services/IStoryPanels.h"
#include "core/sound/SoundController.h"
#include "core/transitions/ScreenTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace marivel {

namespace {

// The scene changes stop narration and music. Without a sound controller
// that is an error of the program, but it must not leave the overlay on the
// screen, so the change goes on.
void StopAllAudioForSceneChange() {
    try {
        SoundController::StopAllAudio();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The scene change could not stop the audio: ") + e.what());
    }
}

engine::Routine<> FadeOutAndDestroy(engine::Ref<ScreenTransition> overlay) {
    if (overlay) {
        co_await overlay->FadeInAndDestroy();
    }
}

// The first story manager among the loaded scenes' components.
IStoryManager* FindStoryManager() {
    IStoryManager* found = nullptr;
    engine::GameObject::ForEachObject(false, [&](engine::GameObject& object) {
        for (engine::Component* component : object.AllComponents()) {
            if (component->IsAlive()) {
                if (auto* manager = dynamic_cast<IStoryManager*>(component)) {
                    found = manager;
                    return false;
                }
            }
        }
        return true;
    });
    return found;
}

} // namespace

void GameManager::StartStory(int storyNum) {
    SetStoryId(storyNum);
    StartRoutine(StoryEntryRoutine(storyNum));
}

void GameManager::TakeStoryManager(IStoryManager* storyManager) {
    _currentStoryManager = storyManager;
    _currentStoryManagerAlive =
        engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(storyManager));
    closedSubscription_ = storyManager->EventClosed().Subscribe(
        [this](IStoryManager& manager, bool openStoryTitle) { ExitStory(manager, openStoryTitle); });
    contentLoadedSubscription_ =
        storyManager->StoryContentLoaded().Subscribe([this] { StoryContentLoaded(); });
}

void GameManager::ReleaseStoryManager() {
    if (_currentStoryManagerAlive) {
        _currentStoryManager->EventClosed().Unsubscribe(closedSubscription_);
        _currentStoryManager->StoryContentLoaded().Unsubscribe(contentLoadedSubscription_);
    }
    closedSubscription_ = 0;
    contentLoadedSubscription_ = 0;
    _currentStoryManager = nullptr;
    _currentStoryManagerAlive = {};
}

engine::Routine<> GameManager::StoryEntryRoutine(int storyId) {
    co_await engine::NextFrame{};
    engine::Ref<ScreenTransition> overlay(ScreenTransition::CreateFadeToBlack());
    if (overlay) {
        co_await overlay->FadeToColor();
    }

    // A story whose texts cannot be loaded is not opened: the map stays and
    // the overlay goes away again.
    std::string tableError;
    try {
        LocalizationManager::CacheStoryJson(storyId);
    } catch (const std::exception& e) {
        tableError = e.what();
    }
    if (!tableError.empty()) {
        engine::Log::Error("Story " + std::to_string(storyId) +
                           " cannot be opened: its string table could not be loaded: " + tableError);
        currentStoryInt.reset();
        co_await FadeOutAndDestroy(overlay);
        co_return;
    }

    StopAllAudioForSceneChange();
    co_await engine::SceneManager::LoadSceneAsync(StorySceneName);
    co_await engine::NextFrame{};
    storyContentLoaded = false;

    IStoryManager* storyManager = FindStoryManager();
    if (!storyManager) {
        engine::Log::Error("Story " + std::to_string(storyId) +
                           " cannot be opened: the story scene has no story manager; back to the map");
        currentStoryInt.reset();
        co_await ReturnUnderOverlay(overlay, std::nullopt, nullptr);
        co_return;
    }
    TakeStoryManager(storyManager);

    double deadline = engine::Time::unscaledTime() + StoryContentTimeout;
    int exits = storyExits_;
    co_await engine::WaitUntil([this, deadline, exits] {
        return storyContentLoaded || storyExits_ != exits || !_currentStoryManagerAlive ||
               engine::Time::unscaledTime() >= deadline;
    });
    if (storyExits_ != exits) {
        // Closed before its first page was ready: the exit makes its own way
        // back to the map; this overlay only has to go.
        co_await FadeOutAndDestroy(overlay);
        co_return;
    }
    if (!storyContentLoaded) {
        engine::Log::Error("Story " + std::to_string(storyId) +
                           " cannot be opened: its first page did not report ready; back to the map");
        currentStoryInt.reset();
        co_await ReturnUnderOverlay(overlay, std::nullopt, [this] {
            if (IStoryManager* manager = currentStoryManager()) {
                ReleaseStoryManager();
                manager->Dispose();
            } else {
                ReleaseStoryManager();
            }
        });
        co_return;
    }

    co_await FadeOutAndDestroy(overlay);
    storyStarted().Invoke(storyId);
}

void GameManager::ExitStory(IStoryManager& storyManager, bool openStoryTitle) {
    ++storyExits_;
    StartRoutine(StoryExitRoutine(&storyManager, openStoryTitle));
}

engine::Routine<> GameManager::StoryExitRoutine(IStoryManager* storyManager, bool openStoryTitle) {
    std::string finalQuestionID = storyManager->finalQuestionID();
    int storyId = storyManager->storyId();
    StoryState state = storyManager->storyState();
    lastStoryID = storyId;

    // The story manager goes with its scene, so it is disposed while it still
    // exists: under the opaque overlay, just before the story scene is unloaded.
    engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(storyManager));
    co_await GoToMenuRoutine(std::nullopt, [this, storyManager, alive] {
        if (storyManager == _currentStoryManager) {
            ReleaseStoryManager();
        }
        if (alive) {
            storyManager->Dispose();
        }
    });

    if (openStoryTitle) {
        windowStoryComplete = Link<IStoryPanels>::Get().Create(
            storyId, state == StoryState::Complete ? StoryPanelState::StoryComplete
                                                   : StoryPanelState::StoryIncomplete);
        if (state == StoryState::Complete) {
            if (storyId == ReadingAppStoryNumber) {
                WindowManager::CreateOpenVersewellWindow();
            } else {
                WindowManager::CreateQuestionWindow(storyId, finalQuestionID);
            }
        }
    }

    if (AttributionFacade* attribution = AttributionFacade::Instance()) {
        attribution->StoryComplete(
            storyId, LocalizationManager::LanguageName(LocalizationManager::Instance().languageCode));
    } else {
        engine::Log::Warning("No attribution facade: \"story_complete\" was not sent");
    }
    // The element name ends with the map's pop-up canvas's object name.
    Link<IStoryCompletionReport>::Get().StoryExited(storyId, state,
                                                    Link<IStoryPanels>::Get().PopUpCanvasName());
    storyEnded().Invoke(storyId, state);
    engine::Log::Info("Story exited. Story state: " + std::to_string(storyId) + " " + StoryStateName(state));
}

void GameManager::GoToMenu(std::optional<int> storyPanelToShow) {
    GameManager* manager = Instance();
    if (!manager) {
        engine::Log::Error("GoToMenu needs the app manager, which does not exist");
        return;
    }
    manager->StartRoutine(manager->GoToMenuRoutine(storyPanelToShow, nullptr));
}

engine::Routine<> GameManager::GoToMenuRoutine(std::optional<int> storyPanelToShow,
                                               std::function<void()> beforeUnload) {
    co_await engine::NextFrame{};
    engine::Ref<ScreenTransition> overlay(ScreenTransition::CreateFadeToBlack());
    if (overlay) {
        co_await overlay->FadeToColor();
    }
    co_await ReturnUnderOverlay(overlay, storyPanelToShow, std::move(beforeUnload));
}

engine::Routine<> GameManager::ReturnUnderOverlay(engine::Ref<ScreenTransition> overlay,
                                                  std::optional<int> storyPanelToShow,
                                                  std::function<void()> beforeUnload) {
    if (beforeUnload) {
        beforeUnload();
    }
    co_await engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetActiveScene().name());
    // Assets are shared and counted: what nothing references any more is
    // already freed, so there is no separate sweep here.
    StopAllAudioForSceneChange();
    co_await engine::SceneManager::LoadSceneAsync(MenuSceneName);
    co_await FadeOutAndDestroy(overlay);
    if (storyPanelToShow) {
        Link<IStoryPanels>::Get().Create(*storyPanelToShow, StoryPanelState::StoryIncomplete);
    }
    if (ProgressNotifications::playerProgressUpdated.HasSubscribers()) {
        ProgressNotifications::playerProgressUpdated.Invoke();
    }
}

void GameManager::StartActivity(int storyNum) {
    StartRoutine(Link<IActivityService>::Get().StartActivity(storyNum));
}

} // namespace marivel

/*
 * Builds and runs the window shown for a finished story. Create picks the text keys and starts
 * Initialize, which sets the texts, launches LoadStoryIcon alongside and, a frame later, decides
 * between the read and challenges buttons. The icon, the activity picture and the button handlers
 * follow GameManager's current story and challenge, while the texts follow the id given to Create.
 * Close clears that shared state, so a handler must read what it needs before calling it.
 */
#include "story/finished/StoryFinishedPanel.h"

#include "accounts/IMapMenu.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/assets/AssetManager.h"
#include "core/assets/CatalogImage.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/stories/IStoryIconView.h"
#include "core/stories/StoryIcon.h"
#include "core/windows/DialogSequences.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <stdexcept>

namespace marivel {

StoryFinishedPanel* StoryFinishedPanel::Create(int storyId, engine::Transform* parent) {
    auto* panel = PrefabCacher::CreateInstance<StoryFinishedPanel>(TemplateName, parent);
    if (!panel) {
        return nullptr;
    }
    // Story 7 gives "stories/story7_title" and "stories/story7_scripture"; story 41 gives
    // "stories/story_gospel_title", the first underscore coming from the part itself.
    const std::string part = StoryKeyPart(storyId);
    panel->StartRoutine(
        panel->Initialize("stories/story" + part + "_title", "stories/story" + part + "_scripture"));
    return panel;
}

std::string StoryFinishedPanel::StoryKeyPart(int storyId) {
    return storyId == 41 ? std::string("_gospel") : std::to_string(storyId);
}

const char* StoryFinishedPanel::ActivityButtonSprite(ActivityType type) {
    switch (type) {
    case ActivityType::StoryMixup:
        return "txbtn_scene_arrange_normal";
    case ActivityType::MemoryMatch:
        return "txbtn_memory_match_normal";
    case ActivityType::ColoringPage:
        return "txbtn_coloring_page_normal";
    case ActivityType::StickerSheet:
        return "txbtn_sticker_sheet_normal";
    }
    // The switch has no default, so a value outside the enumerators, such as a number cast to the
    // type, falls through to this throw.
    throw std::out_of_range("The activity type " + std::to_string(static_cast<int>(type)) +
                            " has no activity button picture");
}

void StoryFinishedPanel::Awake() {
    engine::Ref<StoryFinishedPanel> self(this);
    if (_closeButton) {
        _closeButton->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
    }
    DialogSequences::Open(_windowTransform.Get(), _darkBackground.Get());
}

void StoryFinishedPanel::OnDestroy() {
    ReleaseSprite(_activitySprite);
}

// Both keys are taken by value, so the routine owns them after Create's temporaries are gone.
engine::Routine<> StoryFinishedPanel::Initialize(std::string titleEntry, std::string verseEntry) {
    if (_storyNameLocalizer) {
        _storyNameLocalizer->SetSourceAndEntryPath(LocalizationSource::Stories, titleEntry);
    }
    if (_verseLocalizer) {
        _verseLocalizer->SetSourceAndEntryPath(LocalizationSource::Stories, verseEntry);
    }
    if (GameManager::currentStoryInt) {
        // Runs beside the rest: the icon and its activity picture arrive when they have loaded.
        StartRoutine(LoadStoryIcon(*GameManager::currentStoryInt));
    }
    // Waiting a frame lets a challenge that is set later in the frame that created the panel still
    // count.
    co_await engine::NextFrame{};
    GameManager* manager = GameManager::Instance();
    const std::string challenge = manager && manager->currentChallenge ? *manager->currentChallenge : "";
    engine::Log::Info(
        Constants::Tag(Constants::Colors::GameState, "Story Finished Panel: currentChallenge: " + challenge));
    // No manager, no challenge and an empty name all count as not playing one. Of the two buttons
    // below, one is shown and the other hidden.
    const bool playingChallenge = !challenge.empty();
    if (readButton) {
        readButton->gameObject()->SetActive(!playingChallenge);
    }
    if (challengesButton) {
        challengesButton->gameObject()->SetActive(playingChallenge);
    }
}

engine::Routine<> StoryFinishedPanel::LoadStoryIcon(int storyNumber) {
    auto getter = AssetManager::GetJsonAsType<StoryIcon>(StoryIcon::KeyFor(storyNumber));
    co_await getter->WaitForCompletion();
    if (!getter->asset) {
        co_return; // a failed icon load changes nothing
    }
    if (engine::GameObject* holder = myStoryIconDisplay.Get()) {
        for (engine::Component* component : holder->AllComponents()) {
            // The view is found by its interface, and only the first component that implements it
            // gets the icon.
            if (auto* view = dynamic_cast<IStoryIconView*>(component)) {
                view->SetStoryIcon(*getter->asset);
                break;
            }
        }
    }
    // A type outside the table raises here and ends this routine only; the panel stays usable.
    const char* sprite = ActivityButtonSprite(getter->asset->activityType);
    // The picture name is looked up before this release, so a throw there keeps the old picture's
    // handle.
    ReleaseSprite(_activitySprite);
    _activitySprite = LoadSpriteInto(sprite, activityButtonImage);
}

void StoryFinishedPanel::OnReadAgain() {
    GameManager* manager = GameManager::Instance();
    if (!GameManager::currentStoryInt || !manager) {
        Close();
        return;
    }
    // Close is not called on this path, since it would clear the current story.
    manager->StartStory(*GameManager::currentStoryInt);
}

void StoryFinishedPanel::OnActivity() {
    GameManager* manager = GameManager::Instance();
    if (!GameManager::currentStoryInt || !manager) {
        Close();
        return;
    }
    manager->StartActivity(*GameManager::currentStoryInt);
}

void StoryFinishedPanel::OnChallenges() {
    engine::Log::Info("<color=#40e0d0>ChallengesButtonPressed calling OpenChallengesPanel</color>");
    GameManager* manager = GameManager::Instance();
    // Copied before Close, which clears the challenge on the manager.
    const std::string challenge = manager && manager->currentChallenge ? *manager->currentChallenge : "";
    if (!Link<IMapMenu>::Get().OpenChallengesPanelToChallenge(challenge)) {
        engine::Log::Error("The challenges panel cannot open at \"" + challenge +
                           "\": the map menu or the challenge is not there");
    }
    // The panel closes even when the challenges panel could not open.
    Close();
}

void StoryFinishedPanel::Close() {
    if (_closing) {
        return;
    }
    // Set before the steps below, so that a second click, or a call made from within them, returns
    // at once and the state is cleared and the object destroyed only once.
    _closing = true;
    if (GameManager* manager = GameManager::Instance()) {
        manager->ClearStoryAndChallenge();
    }
    if (_closeButton) {
        _closeButton->setInteractable(false);
    }
    engine::Ref<StoryFinishedPanel> self(this);
    DialogSequences::Close(*this, _windowTransform.Get(), _darkBackground.Get(), [self] {
        if (self) {
            engine::Destroy(self->gameObject());
        }
    });
}

} // namespace marivel

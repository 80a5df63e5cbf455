/*
 * Drives the in-story menu: Start fills the container with three options and subscribes a handler
 * to each, and Toggle flips _isShowing and sends the options flying out or back. The narration and
 * music handlers flip a setting in UserDataManager and then repaint their option's icon from the
 * new value; Home closes the story through StoryManager. An option whose template is missing stays
 * null, so each use is checked first.
 */
#include "story/menu/StoryHamburgerMenu.h"

#include "accounts/UserDataManager.h"
#include "core/windows/ButtonIconSet.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "story/StoryManager.h"
#include "story/menu/HamburgerMenuOption.h"

namespace marivel {

namespace {
// The icon shows the present state, not what a click would do.
const char* NarrationIconSet(bool enabled) {
    return enabled ? ButtonIconSetNames::Sound : ButtonIconSetNames::SoundOff;
}
const char* MusicIconSet(bool enabled) {
    return enabled ? ButtonIconSetNames::Music : ButtonIconSetNames::MusicOff;
}
} // namespace

void StoryHamburgerMenu::Start() {
    // Set up in Start, once the template's layout and the icon sets exist.
    engine::Ref<StoryHamburgerMenu> self(this);
    if (_hamburgerButton) {
        _hamburgerButton->onClick.AddListener([self] {
            if (self) {
                self->Toggle();
            }
        });
    }
    engine::GameObject* container = _popoutButtonsContainer.Get();
    // The button is already wired by now, so without a container Toggle still flips _isShowing but
    // moves nothing.
    if (!container) {
        engine::Log::Error("The in-story menu has no container for its options");
        return;
    }
    for (engine::GameObject* child : container->children()) {
        engine::DestroyImmediate(child);
    }
    // The delays stagger the flight: music leaves at once, narration at 0.05 and home at 0.1
    // seconds, so with 0.5 seconds each the last arrives at 0.6.
    _homeButton = engine::Ref<HamburgerMenuOption>(
        HamburgerMenuOption::Create(ButtonIconSetNames::Home, container, HomeDelay));
    _narrationButton = engine::Ref<HamburgerMenuOption>(HamburgerMenuOption::Create(
        NarrationIconSet(UserDataManager::IsNarrationEnabled()), container, NarrationDelay));
    _backgroundMusicButton = engine::Ref<HamburgerMenuOption>(HamburgerMenuOption::Create(
        MusicIconSet(UserDataManager::IsBackgroundMusicEnabled()), container, MusicDelay));
    const std::pair<HamburgerMenuOption*, void (StoryHamburgerMenu::*)()> handlers[] = {
        {_homeButton.Get(), &StoryHamburgerMenu::OnHome},
        {_narrationButton.Get(), &StoryHamburgerMenu::OnNarration},
        {_backgroundMusicButton.Get(), &StoryHamburgerMenu::OnMusic}};
    int index = 0;
    for (auto [option, handler] : handlers) {
        if (!option) {
            continue;
        }
        option->gameObject()->setName(index == 0 ? "Home" : index == 1 ? "Narration" : "Music");
        // The init-capture copies the member pointer out of the structured binding, so it outlives
        // the loop.
        option->EventClicked.Subscribe([self, handler = handler] {
            if (auto* menu = self.Get()) {
                (menu->*handler)();
            }
        });
        ++index;
    }
    // _isShowing starts false, so the pictures must begin hidden for the first Toggle to open
    // them.
    QuickHide();
}

void StoryHamburgerMenu::Toggle() {
    SetShowingState(!_isShowing);
}

void StoryHamburgerMenu::SetShowingState(bool showing) {
    // Asking for the state already shown is not filtered out; the options replay their animation.
    _isShowing = showing;
    for (auto* option : {_homeButton.Get(), _narrationButton.Get(), _backgroundMusicButton.Get()}) {
        if (option) {
            option->SetShowingState(showing);
        }
    }
}

void StoryHamburgerMenu::QuickHide() {
    for (auto* option : {_homeButton.Get(), _narrationButton.Get(), _backgroundMusicButton.Get()}) {
        if (option) {
            option->QuickHide();
        }
    }
}

void StoryHamburgerMenu::Dispose() {
    for (auto* option : {_homeButton.Get(), _narrationButton.Get(), _backgroundMusicButton.Get()}) {
        if (option) {
            option->Dispose();
        }
    }
}

void StoryHamburgerMenu::OnHome() {
    if (StoryManager* story = StoryManager::Instance()) {
        story->CloseStory(false);
    } else {
        engine::Log::Error("Home from the in-story menu: no story is open");
    }
}

void StoryHamburgerMenu::OnMusic() {
    const bool enabled = !UserDataManager::IsBackgroundMusicEnabled();
    UserDataManager::SetBackgroundMusicEnabled(enabled);
    if (_backgroundMusicButton) {
        _backgroundMusicButton->SetButtonIconSetByName(MusicIconSet(enabled));
    }
}

void StoryHamburgerMenu::OnNarration() {
    // The old value is kept because the setting changes before the last check: only switching from
    // off to on starts the narration.
    const bool wasEnabled = UserDataManager::IsNarrationEnabled();
    UserDataManager::SetNarrationEnabled(!wasEnabled);
    if (_narrationButton) {
        _narrationButton->SetButtonIconSetByName(NarrationIconSet(!wasEnabled));
    }
    if (!wasEnabled) {
        if (StoryManager* story = StoryManager::Instance()) {
            story->PlayNarration();
        }
    }
}

} // namespace marivel

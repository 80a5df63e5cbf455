#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace marivel {

class HamburgerMenuOption;

// The in-story menu: its button opens and closes three options that fly out of it (Home,
// narration on or off, music on or off). The two switches are the app-wide settings, so a
// change here is saved and applies everywhere; the menu stays open after a switch.
class StoryHamburgerMenu : public engine::Component {
public:
    static constexpr float HomeDelay = 0.1f;
    static constexpr float NarrationDelay = 0.05f;
    static constexpr float MusicDelay = 0.0f;

    engine::Ref<engine::Button> _hamburgerButton;
    engine::Ref<engine::GameObject> _popoutButtonsContainer;
    bool _isShowing = false;
    engine::Ref<HamburgerMenuOption> _homeButton;
    engine::Ref<HamburgerMenuOption> _narrationButton;
    engine::Ref<HamburgerMenuOption> _backgroundMusicButton;

    // The menu button: opens the options when closed, closes them when open.
    void Toggle();
    void SetShowingState(bool showing);
    void QuickHide();
    void Dispose();

    void OnHome();
    void OnNarration();
    void OnMusic();

    std::string TypeName() const override { return "StoryHamburgerMenu"; }

protected:
    void Start() override;
    void OnDestroy() override { Dispose(); }
};

} // namespace marivel

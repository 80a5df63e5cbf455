// Registers the in-story menu and its options for template data.
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "story/menu/HamburgerMenuOption.h"
#include "story/menu/StoryHamburgerMenu.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    // _parentButtonTransform is left out, as Create assigns it; Create also overwrites any
    // _tweenDelay the template gives.
    engine::TypeRegistry::Register<HamburgerMenuOption>("HamburgerMenuOption")
        .Field("_button", &HamburgerMenuOption::_button)
        .Field("_image", &HamburgerMenuOption::_image)
        .Field("_tweenDelay", &HamburgerMenuOption::_tweenDelay)
        .Field("_imageTransform", &HamburgerMenuOption::_imageTransform);
    // Only the button and the container come from the template. The three options are built by
    // Start, so they have no field here and data cannot bind them.
    engine::TypeRegistry::Register<StoryHamburgerMenu>("StoryHamburgerMenu")
        .Field("_hamburgerButton", &StoryHamburgerMenu::_hamburgerButton)
        .Field("_popoutButtonsContainer", &StoryHamburgerMenu::_popoutButtonsContainer)
        .Operation("Toggle", &StoryHamburgerMenu::Toggle)
        .Operation("QuickHide", &StoryHamburgerMenu::QuickHide);
});
} // namespace

} // namespace marivel

// Registers the end-of-story panel for template data.
#include "core/localization/JSONLocalizer.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "story/finished/StoryFinishedPanel.h"

namespace marivel {

namespace {
// The registrar is a namespace-scope object, so constructing it during static initialisation is
// what brings this registration in; nothing has to call it by name.
engine::StaticRegistrar registrar([] {
    // The strings are what template data refers to, so renaming one here means renaming it in the
    // data too. The runtime state, _activitySprite and _closing, is private to the panel and stays
    // out of the list. Close is the one operation that the panel also wires up itself, in Awake.
    engine::TypeRegistry::Register<StoryFinishedPanel>("StoryFinishedPanel")
        .Field("_storyNameLocalizer", &StoryFinishedPanel::_storyNameLocalizer)
        .Field("_verseLocalizer", &StoryFinishedPanel::_verseLocalizer)
        .Field("readButton", &StoryFinishedPanel::readButton)
        .Field("challengesButton", &StoryFinishedPanel::challengesButton)
        .Field("activityButtonImage", &StoryFinishedPanel::activityButtonImage)
        .Field("_closeButton", &StoryFinishedPanel::_closeButton)
        .Field("myStoryIconDisplay", &StoryFinishedPanel::myStoryIconDisplay)
        .Field("_windowTransform", &StoryFinishedPanel::_windowTransform)
        .Field("_darkBackground", &StoryFinishedPanel::_darkBackground)
        .Operation("OnReadAgain", &StoryFinishedPanel::OnReadAgain)
        .Operation("OnActivity", &StoryFinishedPanel::OnActivity)
        .Operation("OnChallenges", &StoryFinishedPanel::OnChallenges)
        .Operation("Close", &StoryFinishedPanel::Close);
});
} // namespace

} // namespace marivel

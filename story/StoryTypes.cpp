// Registers the story player's components for template data: their fields and the operations
// that template bindings call.
#include "engine/core/StaticRegistrar.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "story/StoryButtonManager.h"
#include "story/StoryManager.h"
#include "story/panel/ButtonPrompt.h"
#include "story/panel/ReadButton.h"
#include "story/panel/TextPanelEventHooks.h"
#include "story/panel/TextPanelSelector.h"
#include "story/panel/TextPanelSpawner.h"

namespace marivel {

namespace {
// Nothing calls this lambda by name: it is handed to a namespace-scope object during static
// initialisation, so the object matters even though nothing refers to it. The quoted strings are
// the names template data uses. A C++ member can be renamed freely while its string stays, but
// changing a string breaks the templates that use it.
engine::StaticRegistrar registrar([] {
    // Operations are given as plain member pointers, which works while each name stands for one
    // function. Adding an overload of NextPage, say, would make the expression ambiguous and call
    // for a lambda.
    engine::TypeRegistry::Register<StoryManager>("StoryManager")
        .Field("contentObject", &StoryManager::contentObject)
        .Field("dazidGemTemplate", &StoryManager::dazidGemTemplate)
        .Operation("NextPage", &StoryManager::NextPage)
        .Operation("PreviousPage", &StoryManager::PreviousPage)
        .Operation("CloseStory", &StoryManager::CloseStory)
        .Operation("PlayNarration", &StoryManager::PlayNarration)
        .Operation("MarkStoryAsComplete", &StoryManager::MarkStoryAsComplete)
        .Operation("ShowReadButton", &StoryManager::ShowReadButton)
        .Operation("HideReadButton", &StoryManager::HideReadButton);

    engine::TypeRegistry::Register<StoryButtonManager>("StoryButtonManager")
        .Field("nextButton", &StoryButtonManager::nextButton)
        .Field("previousButton", &StoryButtonManager::previousButton);

    // Opening and closing have separate ease type, time and overshoot, so a template can tune one
    // without touching the other. Members with a leading underscore keep it in their template
    // name.
    engine::TypeRegistry::Register<TextPanelSelector>("TextPanelSelector")
        .Field("contentButton", &TextPanelSelector::contentButton)
        .Field("_dimBackground", &TextPanelSelector::_dimBackground)
        .Field("_closedTextPanelMargin", &TextPanelSelector::_closedTextPanelMargin)
        .Field("openEaseOvershoot", &TextPanelSelector::openEaseOvershoot)
        .Field("openEaseType", &TextPanelSelector::openEaseType)
        .Field("openEaseTime", &TextPanelSelector::openEaseTime)
        .Field("closeEaseOvershoot", &TextPanelSelector::closeEaseOvershoot)
        .Field("closeEaseType", &TextPanelSelector::closeEaseType)
        .Field("closeEaseTime", &TextPanelSelector::closeEaseTime)
        .Field("_rectTransform", &TextPanelSelector::_rectTransform)
        .Field("OnEventTextClosed", &TextPanelSelector::OnEventTextClosed)
        .Field("OnEventTextClosedFirstTimeOnly", &TextPanelSelector::OnEventTextClosedFirstTimeOnly)
        .Operation("SelectTextCanvas", &TextPanelSelector::SelectTextCanvas)
        .Operation("DeselectTextCanvas", &TextPanelSelector::DeselectTextCanvas)
        .Operation("InstaShowPanel", &TextPanelSelector::InstaShowPanel);

    engine::TypeRegistry::Register<TextPanelSpawner>("TextPanelSpawner")
        .Field("panel", &TextPanelSpawner::panel);

    // Both members are registered as fields, so a template fills them in as data; this type offers
    // no operation to call.
    engine::TypeRegistry::Register<TextPanelEventHooks>("TextPanelEventHooks")
        .Field("OnPageTextPanelClosed", &TextPanelEventHooks::OnPageTextPanelClosed)
        .Field("OnPageTextPanelClosedFirstTimeOnly",
               &TextPanelEventHooks::OnPageTextPanelClosedFirstTimeOnly);

    engine::TypeRegistry::Register<ReadButton>("ReadButton")
        .Field("image", &ReadButton::image)
        .Operation("Show", &ReadButton::Show)
        .Operation("Hide", &ReadButton::Hide)
        .Operation("OnClick", &ReadButton::OnClick);

    // The template gives the sprite as text, which a plain field could not store in _sprite. The
    // setter looks the name up when it runs and stores the result as it comes, so the sprite
    // library has to know the name by then.
    engine::TypeRegistry::Register<ButtonPrompt>("ButtonPrompt")
        .Setter<std::string>(
            "_sprite",
            [](ButtonPrompt& p, const std::string& name) { p._sprite = engine::SpriteLibrary::Find(name); })
        .Operation("ShowHint", &ButtonPrompt::ShowHint);
});
} // namespace

} // namespace marivel

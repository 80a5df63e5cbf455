// Registers the settings pages' component types for template data: their fields and the
// operations that template bindings call.
#include "core/localization/JSONLocalizer.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "map/settings/AboutWindow.h"
#include "map/settings/CreditsWindow.h"
#include "map/settings/InfoWindow.h"
#include "map/settings/LanguageOption.h"
#include "map/settings/ManageStoriesPopulator.h"
#include "map/settings/ManageStoriesWindow.h"
#include "map/settings/ManageStoryPlank.h"
#include "map/settings/SelectLanguageWindow.h"
#include "map/settings/SettingButtonWithText.h"
#include "map/settings/SettingIconButtonWithText.h"
#include "map/settings/SettingsWindow.h"
#include "map/settings/StoryDownloadButton.h"
#include "map/settings/StoryDownloadManagerWindow.h"
#include "map/settings/StoryTileIcon.h"

namespace marivel {

namespace {
// Each string is the name template data uses, and the member pointer beside it is where the value
// goes. Renaming a C++ member needs a change to the pointer alone; changing the string breaks
// every template that still uses the old name. Members left out of a chain cannot be set through
// this table.
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    // The five row references have no entry because SettingsWindow::Initialize fills them itself,
    // creating the rows under _buttonsContainer or, when that is null, directly under the page.
    TypeRegistry::Register<SettingsWindow>("SettingsWindow")
        .Field("_homeButton", &SettingsWindow::_homeButton)
        .Field("_aboutButton", &SettingsWindow::_aboutButton)
        .Field("_buttonsContainer", &SettingsWindow::_buttonsContainer);
    // Either field may stay unbound: Awake skips a null button and Initialize skips a null label,
    // which leaves a row that raises no event or shows no key of its own.
    TypeRegistry::Register<SettingButtonWithText>("SettingButtonWithText")
        .Field("_jsonLocalizer", &SettingButtonWithText::_jsonLocalizer)
        .Field("_button", &SettingButtonWithText::_button);
    // The icon set is not template data here. Create passes the name in, and UpdateButtonIconSet
    // stores it once the button has been skinned.
    TypeRegistry::Register<SettingIconButtonWithText>("SettingIconButtonWithText")
        .Field("_jsonLocalizer", &SettingIconButtonWithText::_jsonLocalizer)
        .Field("_button", &SettingIconButtonWithText::_button);
    // The page's selection state, _targetedLanguage and DontConfirm, is public but has no entry,
    // so it starts from the defaults in the class: English, with confirmation on.
    TypeRegistry::Register<SelectLanguageWindow>("SelectLanguageWindow")
        .Field("buttonGoBack", &SelectLanguageWindow::buttonGoBack)
        .Field("languagesContainer", &SelectLanguageWindow::languagesContainer)
        .Field("scrollRect", &SelectLanguageWindow::scrollRect)
        .Field("plankBackgrounds", &SelectLanguageWindow::plankBackgrounds);
    TypeRegistry::Register<LanguageOption>("LanguageOption")
        .Field("langToggle", &LanguageOption::langToggle)
        .Field("fullPanelButton", &LanguageOption::fullPanelButton)
        .Field("languageNameText", &LanguageOption::languageNameText)
        .Field("localizedLanguageName", &LanguageOption::localizedLanguageName)
        .Field("backgroundImage", &LanguageOption::backgroundImage);
    // OnDeleteAccount is exposed as an operation, so a template binding can call it by name. A
    // search for C++ callers alone does not show whether it is in use.
    TypeRegistry::Register<AboutWindow>("AboutWindow")
        .Field("_backButton", &AboutWindow::_backButton)
        .Field("_creditsButton", &AboutWindow::_creditsButton)
        .Field("deleteButton", &AboutWindow::deleteButton)
        .Operation("OnDeleteAccount", &AboutWindow::OnDeleteAccount);
    TypeRegistry::Register<CreditsWindow>("CreditsWindow").Field("_backButton", &CreditsWindow::_backButton);
    // Registered without fields or operations: the entry just makes the type name known to
    // template data.
    TypeRegistry::Register<InfoWindow>("InfoWindow");
    TypeRegistry::Register<ManageStoriesWindow>("ManageStoriesWindow")
        .Field("buttonGoBack", &ManageStoriesWindow::buttonGoBack)
        .Field("_freeSpaceBar", &ManageStoriesWindow::_freeSpaceBar)
        .Field("_freeSpaceText", &ManageStoriesWindow::_freeSpaceText);
    TypeRegistry::Register<ManageStoriesPopulator>("ManageStoriesPopulator")
        .Field("optionParent", &ManageStoriesPopulator::optionParent)
        .Field("plankTemplate", &ManageStoriesPopulator::plankTemplate)
        .Field("plankBackgrounds", &ManageStoriesPopulator::plankBackgrounds)
        .Field("storyIcons", &ManageStoriesPopulator::storyIcons)
        .Field("manageStoriesWindow", &ManageStoriesPopulator::manageStoriesWindow);
    // A plank offers one operation and no fields, so its references and story data have to come
    // from code instead of this table.
    TypeRegistry::Register<ManageStoryPlank>("ManageStoryPlank")
        .Operation("DeleteThisStory", &ManageStoryPlank::DeleteThisStory);
    TypeRegistry::Register<StoryDownloadManagerWindow>("StoryDownloadManagerWindow")
        .Field("_closeButton", &StoryDownloadManagerWindow::_closeButton)
        .Field("_buttonContainer", &StoryDownloadManagerWindow::_buttonContainer)
        .Field("_mainPanel", &StoryDownloadManagerWindow::_mainPanel)
        .Field("_dimBackground", &StoryDownloadManagerWindow::_dimBackground);
    // StoryNumber and downloading_ are run-time state and stay out: Create sets the first through
    // Initialize, and the download code drives the second. The tile checks the references listed
    // here for null before it dereferences them.
    TypeRegistry::Register<StoryDownloadButton>("StoryDownloadButton")
        .Field("storyButton", &StoryDownloadButton::storyButton)
        .Field("_storyIcon", &StoryDownloadButton::_storyIcon)
        .Field("downloadOverlay", &StoryDownloadButton::downloadOverlay)
        .Field("progressBground", &StoryDownloadButton::progressBground)
        .Field("progressFill", &StoryDownloadButton::progressFill)
        .Field("_titleText", &StoryDownloadButton::_titleText)
        .Field("_descriptionText", &StoryDownloadButton::_descriptionText);
    TypeRegistry::Register<StoryTileIcon>("StoryTileIcon")
        .Field("iconImageHolder", &StoryTileIcon::iconImageHolder);
});
} // namespace

} // namespace marivel

// Registers the map's component types for template data: their fields and the operations
// that template bindings (buttons, the banner's end) call.
#include "accounts/windows/ProfileAvatarButton.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "map/BannerAnimator.h"
#include "map/GlobalMenuMapSpawner.h"
#include "map/InteractableAnimal.h"
#include "map/MapBackdrop.h"
#include "map/MapIconsController.h"
#include "map/MenuManager.h"
#include "map/ParallaxScrollController.h"
#include "map/ReadDloadController.h"
#include "map/StandaloneStoryPanel.h"
#include "map/StartupBlack.h"
#include "map/StoryIconDisplay.h"
#include "map/StoryPanelDisplay.h"
#include "map/StoryPanelManager.h"
#include "map/StoryPanelTriggerer.h"
#include "map/TitleScrollMap.h"

namespace marivel {

namespace {
// The strings are the keys used in template data, and the member pointers say where each value
// goes. The compiler checks that a member exists, but not that a string matches the data: after
// renaming a member the old string still works, while changing the string cuts off the templates
// that use it. A new field needs a line like these before template data can set it.
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    TypeRegistry::Register<MapBackdrop>("MapBackdrop").Field("skyColor", &MapBackdrop::skyColor);
    // InstantiateMenuMap is reached in two ways: by this name from template bindings, and directly
    // from MenuManager::DisplayCorrectMapOrientation when the map's direction and the language
    // differ. Changes to it must suit both callers.
    TypeRegistry::Register<GlobalMenuMapSpawner>("GlobalMenuMapSpawner")
        .Field("activeMenuMap", &GlobalMenuMapSpawner::activeMenuMap)
        .Operation("InstantiateMenuMap", &GlobalMenuMapSpawner::InstantiateMenuMap);
    TypeRegistry::Register<MapIconsController>("MapIconsController")
        .Field("storyIcons", &MapIconsController::storyIcons)
        .Field("mapScrollRect", &MapIconsController::mapScrollRect)
        .Field("startNormalizedPosition", &MapIconsController::startNormalizedPosition);
    // The underscore in _editorText is part of the key. UpdateDisplay and Click are the two names
    // a binding can call; another method stays out of reach of template data until it gets an
    // Operation line.
    TypeRegistry::Register<StoryIconDisplay>("StoryIconDisplay")
        .Field("storyIconKey", &StoryIconDisplay::storyIconKey)
        .Field("iconImageHolder", &StoryIconDisplay::iconImageHolder)
        .Field("shadowImageHolder", &StoryIconDisplay::shadowImageHolder)
        .Field("activityImage", &StoryIconDisplay::activityImage)
        .Field("sceneArrangeIcon", &StoryIconDisplay::sceneArrangeIcon)
        .Field("memoryMatchIcon", &StoryIconDisplay::memoryMatchIcon)
        .Field("coloringPageIcon", &StoryIconDisplay::coloringPageIcon)
        .Field("stickerSheetIcon", &StoryIconDisplay::stickerSheetIcon)
        .Field("starIcons", &StoryIconDisplay::starIcons)
        .Field("overlayImageHolder", &StoryIconDisplay::overlayImageHolder)
        .Field("storyPanelIconScale", &StoryIconDisplay::storyPanelIconScale)
        .Field("starburstImage", &StoryIconDisplay::starburstImage)
        .Field("_editorText", &StoryIconDisplay::_editorText)
        .Operation("UpdateDisplay", &StoryIconDisplay::UpdateDisplay)
        .Operation("Click", &StoryIconDisplay::Click);
    // With an operation and no fields, this type takes no values from template data through this
    // entry; a template adds the component and binds to TriggerPanelManager.
    TypeRegistry::Register<StoryPanelTriggerer>("StoryPanelTriggerer")
        .Operation("TriggerPanelManager", &StoryPanelTriggerer::TriggerPanelManager);
    // PopUpCanvas has a second reader: ReadDloadController::Create takes the parent for its prompt
    // from it, and logs an error and returns null when it is empty. A map template that leaves
    // this field unset therefore gets no read-time download prompt.
    TypeRegistry::Register<StoryPanelManager>("StoryPanelManager")
        .Field("PopUpCanvas", &StoryPanelManager::PopUpCanvas)
        .Field("storyPanelTemplate", &StoryPanelManager::storyPanelTemplate)
        .Field("mapScrollRect", &StoryPanelManager::mapScrollRect)
        .Field("storyNavIcons", &StoryPanelManager::storyNavIcons)
        .Operation("ClosePanel", &StoryPanelManager::ClosePanel)
        .Operation("RefreshStoryNavIcons", &StoryPanelManager::RefreshStoryNavIcons);
    // The buttons appear as references, which let the code reach them, while the four Handle
    // operations are the names that click bindings can use. Changing one of those strings breaks
    // the binding, not the build.
    TypeRegistry::Register<StoryPanelDisplay>("StoryPanelDisplay")
        .Field("DimmedBackground", &StoryPanelDisplay::DimmedBackground)
        .Field("titleLocalizer", &StoryPanelDisplay::titleLocalizer)
        .Field("descriptionLocalizer", &StoryPanelDisplay::descriptionLocalizer)
        .Field("scriptureLocalizer", &StoryPanelDisplay::scriptureLocalizer)
        .Field("readButton", &StoryPanelDisplay::readButton)
        .Field("activityButton", &StoryPanelDisplay::activityButton)
        .Field("challengesButton", &StoryPanelDisplay::challengesButton)
        .Field("onDeviceContainer", &StoryPanelDisplay::onDeviceContainer)
        .Field("downloadContainer", &StoryPanelDisplay::downloadContainer)
        .Field("downloadNow", &StoryPanelDisplay::downloadNow)
        .Field("cancelDownload", &StoryPanelDisplay::cancelDownload)
        .Field("progressBar", &StoryPanelDisplay::progressBar)
        .Operation("HandleReadButtonPressed", &StoryPanelDisplay::HandleReadButtonPressed)
        .Operation("HandleActivityButtonPressed", &StoryPanelDisplay::HandleActivityButtonPressed)
        .Operation("HandleChallengesButtonPressed", &StoryPanelDisplay::HandleChallengesButtonPressed)
        .Operation("HandleCloseButtonPressed", &StoryPanelDisplay::HandleCloseButtonPressed);
    // No operation is registered here, so unlike StoryPanelDisplay this panel cannot be called
    // from bindings through its entry. The keys of the two panels are close but not
    // interchangeable: this one has challengeButton and downloadButton where the other has
    // challengesButton and downloadNow.
    TypeRegistry::Register<StandaloneStoryPanel>("StandaloneStoryPanel")
        .Field("backgroundDimmer", &StandaloneStoryPanel::backgroundDimmer)
        .Field("panelRoot", &StandaloneStoryPanel::panelRoot)
        .Field("titleLocalizer", &StandaloneStoryPanel::titleLocalizer)
        .Field("scriptureLocalizer", &StandaloneStoryPanel::scriptureLocalizer)
        .Field("descriptionLocalizer", &StandaloneStoryPanel::descriptionLocalizer)
        .Field("readButtonTextLocalizer", &StandaloneStoryPanel::readButtonTextLocalizer)
        .Field("myStoryIconDisplay", &StandaloneStoryPanel::myStoryIconDisplay)
        .Field("closeButton", &StandaloneStoryPanel::closeButton)
        .Field("readButton", &StandaloneStoryPanel::readButton)
        .Field("activityButton", &StandaloneStoryPanel::activityButton)
        .Field("challengeButton", &StandaloneStoryPanel::challengeButton)
        .Field("activityButtonImage", &StandaloneStoryPanel::activityButtonImage)
        .Field("storyDownloadedPanel", &StandaloneStoryPanel::storyDownloadedPanel)
        .Field("downloadRequiredPanel", &StandaloneStoryPanel::downloadRequiredPanel)
        .Field("downloadButton", &StandaloneStoryPanel::downloadButton)
        .Field("cancelDownloadButton", &StandaloneStoryPanel::cancelDownloadButton)
        .Field("progBarBGround", &StandaloneStoryPanel::progBarBGround)
        .Field("progressBar", &StandaloneStoryPanel::progressBar);
    // The click handlers for settings, profile and story downloads are not listed:
    // MenuManager::Awake adds them as listeners in code, and a template binding on top would run
    // them twice. OpenChallengesPanelToChallenge is not listed either; it takes a Challenge, while
    // the registered operations take no argument.
    TypeRegistry::Register<MenuManager>("MenuManager")
        .Field("collectiblesMenuRootCanvas", &MenuManager::collectiblesMenuRootCanvas)
        .Field("collectiblesHeader", &MenuManager::collectiblesHeader)
        .Field("challengesPanel", &MenuManager::challengesPanel)
        .Field("awardsPanel", &MenuManager::awardsPanel)
        .Field("gemsPanel", &MenuManager::gemsPanel)
        .Field("_settingsButton", &MenuManager::_settingsButton)
        .Field("_profileButton", &MenuManager::_profileButton)
        .Field("_storyDownloadsButton", &MenuManager::_storyDownloadsButton)
        .Field("_profileAvatarButton", &MenuManager::_profileAvatarButton)
        .Operation("OpenChallengesPanel", &MenuManager::OpenChallengesPanel)
        .Operation("OpenAwardsPanel", &MenuManager::OpenAwardsPanel)
        .Operation("OpenGemsPanel", &MenuManager::OpenGemsPanel)
        .Operation("CloseActivePanel", &MenuManager::CloseActivePanel)
        .Operation("HideCollectiblesPanel", &MenuManager::HideCollectiblesPanel);
    // The keys repeat the exact spelling of the members, _showBannerAfterNDayesOfInactivity
    // included, and template data must use the same letters. BannerFinished is the operation for
    // the banner's end.
    TypeRegistry::Register<TitleScrollMap>("TitleScrollMap")
        .Field("_showBannerAfterNStartUps", &TitleScrollMap::_showBannerAfterNStartUps)
        .Field("_showBannerAfterNDayesOfInactivity", &TitleScrollMap::_showBannerAfterNDayesOfInactivity)
        .Field("_banner", &TitleScrollMap::_banner)
        .Field("_animator", &TitleScrollMap::_animator)
        .Field("ScrollOffset", &TitleScrollMap::ScrollOffset)
        .Field("_splashLogo1", &TitleScrollMap::_splashLogo1)
        .Field("_splashLogo3", &TitleScrollMap::_splashLogo3)
        .Operation("BannerFinished", &TitleScrollMap::BannerFinished);
    // onFinished is a field here, not an operation: the template data say what it calls. The three
    // times are separate values, so one phase can be tuned without touching the others.
    TypeRegistry::Register<BannerAnimator>("BannerAnimator")
        .Field("banner", &BannerAnimator::banner)
        .Field("logo1", &BannerAnimator::logo1)
        .Field("logo3", &BannerAnimator::logo3)
        .Field("logosInTime", &BannerAnimator::logosInTime)
        .Field("scrollTime", &BannerAnimator::scrollTime)
        .Field("logosOutTime", &BannerAnimator::logosOutTime)
        .Field("onFinished", &BannerAnimator::onFinished);
    // estimatedTime sits in the data beside the bar references, so it can be tuned in the template
    // without a code change.
    TypeRegistry::Register<StartupBlack>("StartupBlack")
        .Field("_image", &StartupBlack::_image)
        .Field("_canvasGroup", &StartupBlack::_canvasGroup)
        .Field("wholeBar", &StartupBlack::wholeBar)
        .Field("progressBar", &StartupBlack::progressBar)
        .Field("estimatedTime", &StartupBlack::estimatedTime);
    // Bindings must use the spelling Downlaod, as the method does. forStory and Source have no
    // entry: they depend on who asks, and are set through SetForStory and SetSource once the
    // prompt is built.
    TypeRegistry::Register<ReadDloadController>("ReadDloadController")
        .Field("dimBackground", &ReadDloadController::dimBackground)
        .Field("actualPanel", &ReadDloadController::actualPanel)
        .Field("downloadPrompt", &ReadDloadController::downloadPrompt)
        .Field("downloadPromptText", &ReadDloadController::downloadPromptText)
        .Field("downloadProgressPanel", &ReadDloadController::downloadProgressPanel)
        .Field("progressBar", &ReadDloadController::progressBar)
        .Field("cancelDownload", &ReadDloadController::cancelDownload)
        .Operation("Downlaod", &ReadDloadController::Downlaod)
        .Operation("NotNow", &ReadDloadController::NotNow);
    // Both references may stay empty in the data: Awake then takes the scroll view on the same
    // object, and OnEnable searches the grandparent's children for a leader.
    TypeRegistry::Register<ParallaxScrollController>("ParallaxScrollController")
        .Field("leaderRect", &ParallaxScrollController::leaderRect)
        .Field("_myScrollRect", &ParallaxScrollController::_myScrollRect);
    // The movement values are plain data, so two animals can share the code and differ in their
    // templates.
    TypeRegistry::Register<InteractableAnimal>("InteractableAnimal")
        .Field("animalArt", &InteractableAnimal::animalArt)
        .Field("wanderRadius", &InteractableAnimal::wanderRadius)
        .Field("minPauseTime", &InteractableAnimal::minPauseTime)
        .Field("maxPauseTime", &InteractableAnimal::maxPauseTime)
        .Field("speed", &InteractableAnimal::speed)
        .Field("artFacesRight", &InteractableAnimal::artFacesRight);
});
} // namespace

} // namespace marivel

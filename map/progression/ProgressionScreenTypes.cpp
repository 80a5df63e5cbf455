// Registers the progression screens (awards, challenges and their story pop-up, gem sets,
// the collectibles counters) for template data.
#include "core/localization/JSONLocalizer.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/progression/AwardGUIEntry.h"
#include "map/progression/AwardGUIList.h"
#include "map/progression/ChallengeGUIEntry.h"
#include "map/progression/ChallengeGUIList.h"
#include "map/progression/ChallengeGUIStoryButton.h"
#include "map/progression/ChallengeGUIStoryPanel.h"
#include "map/progression/CollectiblesButtons.h"
#include "map/progression/SetDetailPanel.h"
#include "map/progression/SetGUIEntry.h"
#include "map/progression/SetGUIItemEntry.h"
#include "map/progression/SetGUIList.h"

namespace marivel {

namespace {
// The registrar is a namespace-scope object, so its constructor receives this lambda during
// start-up and no code has to call a registration function. The quoted names are what template
// data must spell, while the member pointers are checked by the compiler: renaming a member breaks
// the build here, but changing a string compiles and leaves templates with the old name unmatched.
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    // The list takes two templates, one for entries and one for spaces, beside the parent it is
    // given for them. PopulateAwardList and RefreshAwardEntries are exposed as separate
    // operations, so template data can name either one without the other.
    TypeRegistry::Register<AwardGUIList>("AwardGUIList")
        .Field("headerLocalizer", &AwardGUIList::headerLocalizer)
        .Field("awardListParent", &AwardGUIList::awardListParent)
        .Field("awardGUIEntryTemplate", &AwardGUIList::awardGUIEntryTemplate)
        .Field("awardGUISpaceTemplate", &AwardGUIList::awardGUISpaceTemplate)
        .Operation("PopulateAwardList", &AwardGUIList::PopulateAwardList)
        .Operation("RefreshAwardEntries", &AwardGUIList::RefreshAwardEntries);
    // The bar itself and its unfinished and finished settings are three separate fields, so a
    // template has to supply them individually. RefreshGUIEntry is the one operation; any other
    // method of the entry can be reached from C++ only.
    TypeRegistry::Register<AwardGUIEntry>("AwardGUIEntry")
        .Field("awardNameLocalizer", &AwardGUIEntry::awardNameLocalizer)
        .Field("awardProgressText", &AwardGUIEntry::awardProgressText)
        .Field("awardProgressBar", &AwardGUIEntry::awardProgressBar)
        .Field("stars", &AwardGUIEntry::stars)
        .Field("backgroundImage", &AwardGUIEntry::backgroundImage)
        .Field("progressBarUnfinished", &AwardGUIEntry::progressBarUnfinished)
        .Field("progressBarFinished", &AwardGUIEntry::progressBarFinished)
        .Operation("RefreshGUIEntry", &AwardGUIEntry::RefreshGUIEntry);

    // A plain key and value pair, registered through RegisterRecord instead of Register and
    // without operations. Both members keep their own names in the data.
    TypeRegistry::RegisterRecord<ChallengeTableEntry>("ChallengeTableEntry")
        .Field("key", &ChallengeTableEntry::key)
        .Field("value", &ChallengeTableEntry::value);
    // The two association lists are bound with Setter, not Field: data under
    // "imageAssociationList" and "storyAssociationList" goes through SetImageAssociations and
    // SetStoryAssociations instead of straight into a member. Keep them as setters, or that
    // conversion step is bypassed. The entry template and its _AllChallenges variant are
    // independent fields, so setting one does not fill the other.
    TypeRegistry::Register<ChallengeGUIList>("ChallengeGUIList")
        .Field("headerLocalizer", &ChallengeGUIList::headerLocalizer)
        .Field("challengeGUIStoryPanel", &ChallengeGUIList::challengeGUIStoryPanel)
        .Field("challengeListParent", &ChallengeGUIList::challengeListParent)
        .Field("challengeGUIEntryTemplate", &ChallengeGUIList::challengeGUIEntryTemplate)
        .Field("challengeGUIEntryTemplate_AllChallenges",
               &ChallengeGUIList::challengeGUIEntryTemplate_AllChallenges)
        .Setter("imageAssociationList", &ChallengeGUIList::SetImageAssociations)
        .Setter("storyAssociationList", &ChallengeGUIList::SetStoryAssociations)
        .Field("allChallengesCompleteIconForeground", &ChallengeGUIList::allChallengesCompleteIconForeground)
        .Field("allChallengesCompleteIconBackground", &ChallengeGUIList::allChallengesCompleteIconBackground)
        .Operation("PopulateChallengeList", &ChallengeGUIList::PopulateChallengeList)
        .Operation("ScrollToChallenge", &ChallengeGUIList::ScrollToChallenge)
        .Operation("AllChallengesButtonPressed", &ChallengeGUIList::AllChallengesButtonPressed)
        .Operation("AllChallengesCompleteAnnouncementWindowClosed",
                   &ChallengeGUIList::AllChallengesCompleteAnnouncementWindowClosed);
    // The icon has one foreground and one background field, with the uncompleted and completed
    // backgrounds given separately. The story button parent and template belong to each entry
    // rather than to the list, so they are set in the entry's own template. ShofarClicked is
    // offered beside the refresh as an operation of its own.
    TypeRegistry::Register<ChallengeGUIEntry>("ChallengeGUIEntry")
        .Field("challengeIconForeground", &ChallengeGUIEntry::challengeIconForeground)
        .Field("challengeIconBackground", &ChallengeGUIEntry::challengeIconBackground)
        .Field("challengeIconUncompletedBackground", &ChallengeGUIEntry::challengeIconUncompletedBackground)
        .Field("challengeIconCompletedBackground", &ChallengeGUIEntry::challengeIconCompletedBackground)
        .Field("challengeTextLocalizer", &ChallengeGUIEntry::challengeTextLocalizer)
        .Field("storyButtonParent", &ChallengeGUIEntry::storyButtonParent)
        .Field("storyButtonTemplate", &ChallengeGUIEntry::storyButtonTemplate)
        .Operation("RefreshGUIEntry", &ChallengeGUIEntry::RefreshGUIEntry)
        .Operation("ShofarClicked", &ChallengeGUIEntry::ShofarClicked);
    // The download and complete icons are separate fields next to the icon holder, so a template
    // must wire both. ButtonPressed is the name a template uses for the press; RefreshStoryButton
    // is registered apart from it.
    TypeRegistry::Register<ChallengeGUIStoryButton>("ChallengeGUIStoryButton")
        .Field("iconHolder", &ChallengeGUIStoryButton::iconHolder)
        .Field("downloadIcon", &ChallengeGUIStoryButton::downloadIcon)
        .Field("completeIcon", &ChallengeGUIStoryButton::completeIcon)
        .Operation("RefreshStoryButton", &ChallengeGUIStoryButton::RefreshStoryButton)
        .Operation("ButtonPressed", &ChallengeGUIStoryButton::ButtonPressed);
    // The panels for a downloaded story and for a required download are wired separately, as are
    // the buttons that start and cancel the download. The spelling "progBarBGround" is part of the
    // data format and must match the templates exactly. Dispose is registered along with the press
    // handlers, so template data can name it too.
    TypeRegistry::Register<ChallengeGUIStoryPanel>("ChallengeGUIStoryPanel")
        .Field("dimmedBackground", &ChallengeGUIStoryPanel::dimmedBackground)
        .Field("panelRoot", &ChallengeGUIStoryPanel::panelRoot)
        .Field("storyIconHolder", &ChallengeGUIStoryPanel::storyIconHolder)
        .Field("titleLocalizer", &ChallengeGUIStoryPanel::titleLocalizer)
        .Field("descriptionLocalizer", &ChallengeGUIStoryPanel::descriptionLocalizer)
        .Field("scriptureLocalizer", &ChallengeGUIStoryPanel::scriptureLocalizer)
        .Field("storyDownloadedPanel", &ChallengeGUIStoryPanel::storyDownloadedPanel)
        .Field("downloadRequiredPanel", &ChallengeGUIStoryPanel::downloadRequiredPanel)
        .Field("progBarBGround", &ChallengeGUIStoryPanel::progBarBGround)
        .Field("progressBar", &ChallengeGUIStoryPanel::progressBar)
        .Field("downloadButton", &ChallengeGUIStoryPanel::downloadButton)
        .Field("cancelDownloadButton", &ChallengeGUIStoryPanel::cancelDownloadButton)
        .Operation("HandleCloseButtonPressed", &ChallengeGUIStoryPanel::HandleCloseButtonPressed)
        .Operation("HandleReadButtonPressed", &ChallengeGUIStoryPanel::HandleReadButtonPressed)
        .Operation("HandleActivityButtonPressed", &ChallengeGUIStoryPanel::HandleActivityButtonPressed)
        .Operation("Dispose", &ChallengeGUIStoryPanel::Dispose);

    // Only PopulateList is offered to templates. ShowSet needs a Collection, which a card passes
    // from its own copy in SetGUIEntry::ViewSetButtonPressed, so it is called from C++ and is not
    // listed here.
    TypeRegistry::Register<SetGUIList>("SetGUIList")
        .Field("headerLocalizer", &SetGUIList::headerLocalizer)
        .Field("setDetailPanel", &SetGUIList::setDetailPanel)
        .Field("listParent", &SetGUIList::listParent)
        .Field("setGUIEntryTemplate", &SetGUIList::setGUIEntryTemplate)
        .Operation("PopulateList", &SetGUIList::PopulateList);
    // One type serves both the cards in the list and the card in the detail panel. A list card
    // should wire ViewSetButtonPressed and the detail card ReadAboutButtonPressed, because each
    // handler does nothing when its owner reference is null. The owner references, mySet and
    // verseUrl are left out on purpose of the data: SetCollection and DisplaySet fill them at run
    // time.
    TypeRegistry::Register<SetGUIEntry>("SetGUIEntry")
        .Field("setImage", &SetGUIEntry::setImage)
        .Field("nameLocalizer", &SetGUIEntry::nameLocalizer)
        .Field("verseLocalizer", &SetGUIEntry::verseLocalizer)
        .Field("progressBar", &SetGUIEntry::progressBar)
        .Field("progressBarUnfinished", &SetGUIEntry::progressBarUnfinished)
        .Field("progressBarFinished", &SetGUIEntry::progressBarFinished)
        .Operation("RefreshGUIEntry", &SetGUIEntry::RefreshGUIEntry)
        .Operation("ClickVerse", &SetGUIEntry::ClickVerse)
        .Operation("ViewSetButtonPressed", &SetGUIEntry::ViewSetButtonPressed)
        .Operation("ReadAboutButtonPressed", &SetGUIEntry::ReadAboutButtonPressed);
    // Only the views are wired from data; the set and item arrive through SetCollection. A
    // template without collectedText still shows its picture and name, but RefreshGUIEntry then
    // returns before writing a count.
    TypeRegistry::Register<SetGUIItemEntry>("SetGUIItemEntry")
        .Field("setImage", &SetGUIItemEntry::setImage)
        .Field("nameLocalizer", &SetGUIItemEntry::nameLocalizer)
        .Field("collectedText", &SetGUIItemEntry::collectedText)
        .Operation("RefreshGUIEntry", &SetGUIItemEntry::RefreshGUIEntry);
    // The row references are not a field, since PopulatePanel rebuilds them for each set. Without
    // listParent or itemEntryTemplate no rows are built. PopulatePanel and ShowReadAboutIt take a
    // Collection and stay C++ calls, which leaves the two methods without arguments as operations.
    TypeRegistry::Register<SetDetailPanel>("SetDetailPanel")
        .Field("setGUIList", &SetDetailPanel::setGUIList)
        .Field("setDetailCard", &SetDetailPanel::setDetailCard)
        .Field("listParent", &SetDetailPanel::listParent)
        .Field("itemEntryTemplate", &SetDetailPanel::itemEntryTemplate)
        .Operation("RefreshEntries", &SetDetailPanel::RefreshEntries)
        .Operation("BackButtonPressed", &SetDetailPanel::BackButtonPressed);

    // Three independent number labels share the single operation UpdateNumbers, so template data
    // has one name to use for the update and cannot ask for one label alone.
    TypeRegistry::Register<CollectiblesButtons>("CollectiblesButtons")
        .Field("challengesNumLabel", &CollectiblesButtons::challengesNumLabel)
        .Field("awardsNumLabel", &CollectiblesButtons::awardsNumLabel)
        .Field("gemsNumLabel", &CollectiblesButtons::gemsNumLabel)
        .Operation("UpdateNumbers", &CollectiblesButtons::UpdateNumbers);
});
} // namespace

} // namespace marivel

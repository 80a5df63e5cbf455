// Component types of the memory match that templates can name.
#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/CardDrawer.h"
#include "activities/memorymatch/CardToDrawerSlotAnimated.h"
#include "activities/memorymatch/DrawerSlot.h"
#include "activities/memorymatch/StoryMemoryMatchController.h"
#include "activities/memorymatch/ending/EndingSequenceCard.h"
#include "activities/memorymatch/ending/EndingSequenceController.h"
#include "activities/memorymatch/ending/EndingSequenceGroup.h"
#include "activities/memorymatch/ending/EndingSequenceRow.h"
#include "core/transitions/BackgroundImagePair.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/input/SwipeDetector.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace marivel::memorymatch {

namespace {
// The lambda is handed to StaticRegistrar while this file's statics are initialised, and no other
// code refers to the object by name, so this file has to be linked in for the registrations to
// exist. A Field pairs a text name with a member pointer, and an Operation pairs one with a
// method. Renaming a member therefore stops the build here, while changing a string gives no
// compile error and leaves templates that use the old name behind.
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    // OnClickedTile is registered so that a template can name it. The card's EventClicked is not
    // listed, because the controller subscribes to it in code for each card it deals.
    TypeRegistry::Register<Card>("StoryMemoryMatch.Card")
        .Field("rectTransform", &Card::rectTransform)
        .Field("_graphicsContainer", &Card::_graphicsContainer)
        .Field("_frontImage", &Card::_frontImage)
        .Field("_backImage", &Card::_backImage)
        .Field("_button", &Card::_button)
        .Operation("OnClickedTile", &Card::OnClickedTile);
    // The text has to stay equal to what DrawerSlot::TypeName returns. _filled is not registered,
    // since it is runtime state that Initialize clears and SetFill sets.
    TypeRegistry::Register<DrawerSlot>("StoryMemoryMatch.DrawerSlot")
        .Field("cardImageRectTransform", &DrawerSlot::cardImageRectTransform)
        .Field("_slotImage", &DrawerSlot::_slotImage)
        .Field("_cardImage", &DrawerSlot::_cardImage)
        .Field("_cardShadowImage", &DrawerSlot::_cardShadowImage);
    // ShowDrawer returns the slide that the controller waits on during the first match. The
    // operation offered to templates is ShowDrawerWithoutReturn, so the two have to be kept in
    // step.
    TypeRegistry::Register<CardDrawer>("StoryMemoryMatch.CardDrawer")
        .Field("_scrollRectStartValue", &CardDrawer::_scrollRectStartValue)
        .Field("pivotXWhenShowing", &CardDrawer::pivotXWhenShowing)
        .Field("pivotXWhenHidden", &CardDrawer::pivotXWhenHidden)
        .Field("openWithSwipeRight", &CardDrawer::openWithSwipeRight)
        .Field("_rectTransform", &CardDrawer::_rectTransform)
        .Field("_fingerSwipeLeft", &CardDrawer::_fingerSwipeLeft)
        .Field("_fingerSwipeRight", &CardDrawer::_fingerSwipeRight)
        .Field("_drawerSlotContainer", &CardDrawer::_drawerSlotContainer)
        .Field("_scrollRect", &CardDrawer::_scrollRect)
        .Field("_drawerButton", &CardDrawer::_drawerButton)
        .Field("_drawerBackground", &CardDrawer::_drawerBackground)
        .Operation("OnToggleClicked", &CardDrawer::OnToggleClicked)
        .Operation("ShowDrawerWithoutReturn", &CardDrawer::ShowDrawerWithoutReturn)
        .Operation("HideDrawer", &CardDrawer::HideDrawer);
    // Of the flight's settings only _centerOffset can be changed from a template. The durations,
    // the scale and the pulse amount are constexpr, so changing them needs a rebuild.
    TypeRegistry::Register<CardToDrawerSlotAnimated>("StoryMemoryMatch.CardToDrawerSlotAnimated")
        .Field("_centerOffset", &CardToDrawerSlotAnimated::_centerOffset)
        .Field("rectTransform", &CardToDrawerSlotAnimated::rectTransform)
        .Field("_frontImage", &CardToDrawerSlotAnimated::_frontImage);
    TypeRegistry::Register<EndingSequenceCard>("StoryMemoryMatch.EndingSequenceCard")
        .Field("_offset", &EndingSequenceCard::_offset)
        .Field("_cardImage", &EndingSequenceCard::_cardImage)
        .Field("_graphicRectTransform", &EndingSequenceCard::_graphicRectTransform);
    // Pacing is split over two components: the delay between cards is a field of the group, and
    // the delay between groups is a field of the row.
    TypeRegistry::Register<EndingSequenceGroup>("StoryMemoryMatch.EndingSequenceGroup")
        .Field("_cardMovementAnimationDuration", &EndingSequenceGroup::_cardMovementAnimationDuration)
        .Field("_delayBetweenCards", &EndingSequenceGroup::_delayBetweenCards)
        .Field("_endingCardContainer", &EndingSequenceGroup::_endingCardContainer);
    TypeRegistry::Register<EndingSequenceRow>("StoryMemoryMatch.EndingSequenceRow")
        .Field("_delayBetweenGroups", &EndingSequenceRow::_delayBetweenGroups)
        .Field("_endingSequenceCardGroupContainer", &EndingSequenceRow::_endingSequenceCardGroupContainer);
    TypeRegistry::Register<EndingSequenceController>("StoryMemoryMatch.EndingSequenceController")
        .Field("_groupsInEachRow", &EndingSequenceController::_groupsInEachRow)
        .Field("_groupSize", &EndingSequenceController::_groupSize)
        .Field("_endingSequenceRowContainer", &EndingSequenceController::_endingSequenceRowContainer);
    // This name is written without the "StoryMemoryMatch." prefix that the other types here carry.
    // The controller's source tests these seven references for null before using them, so one left
    // unset drops its piece or passes a null parent.
    TypeRegistry::Register<StoryMemoryMatchController>("StoryMemoryMatchController")
        .Field("_cardContainer", &StoryMemoryMatchController::_cardContainer)
        .Field("_cardGridLayoutGroup", &StoryMemoryMatchController::_cardGridLayoutGroup)
        .Field("_cardDrawerContainer", &StoryMemoryMatchController::_cardDrawerContainer)
        .Field("_canvasGroupBehindFlyingCards", &StoryMemoryMatchController::_canvasGroupBehindFlyingCards)
        .Field("_cardFlyingCanvasRectTransform", &StoryMemoryMatchController::_cardFlyingCanvasRectTransform)
        .Field("_menuContainer", &StoryMemoryMatchController::_menuContainer)
        .Field("_backgroundImagePair", &StoryMemoryMatchController::_backgroundImagePair)
        .Operation("OnClickPlay", &StoryMemoryMatchController::OnClickPlay)
        .Operation("ToggleCheatMode", &StoryMemoryMatchController::ToggleCheatMode);
});
} // namespace

} // namespace marivel::memorymatch

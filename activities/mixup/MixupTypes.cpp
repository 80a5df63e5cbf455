// Component types of the picture mix-up that templates can name.
#include "activities/mixup/ArrowSoundPlayer.h"
#include "activities/mixup/Card.h"
#include "activities/mixup/CardDrawer.h"
#include "activities/mixup/CardSlot.h"
#include "activities/mixup/StoryMixUpWinCard.h"
#include "activities/mixup/StoryMixupController.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/input/FingerSelector.h"
#include "engine/input/TouchSelectable.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"

namespace marivel::mixup {

namespace {
// Constructed during static initialisation with a lambda that ties text names to members. The
// strings are what templates refer to, so a member can be renamed in C++ freely as long as its
// string stays the same. State set at run time, such as Card::photoDesignData, is not registered.
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    // The two operations raise the card's events; the controller subscribes to EventTouchStart to
    // pick the card up.
    TypeRegistry::Register<Card>("Card")
        .Field("_cardImage", &Card::_cardImage)
        .Field("_xImage", &Card::_xImage)
        .Field("_cheatContainer", &Card::_cheatContainer)
        .Field("_cheatText", &Card::_cheatText)
        .Field("_imageRectTransform", &Card::_imageRectTransform)
        .Field("selectable", &Card::selectable)
        .Operation("OnTouchStarted", &Card::OnTouchStarted)
        .Operation("OnTouchEnded", &Card::OnTouchEnded);
    // OnPressed and OnReleased are the same methods that the slot's pointer handlers call, offered
    // here by name as well.
    TypeRegistry::Register<CardSlot>("CardSlot")
        .Field("_rectTransform", &CardSlot::_rectTransform)
        .Field("_photoImage", &CardSlot::_photoImage)
        .Field("_jsonLocalizer", &CardSlot::_jsonLocalizer)
        .Operation("OnPressed", &CardSlot::OnPressed)
        .Operation("OnReleased", &CardSlot::OnReleased);
    // The controller writes the photo's number, counted from one, into MyIndex and treats that
    // text as optional.
    TypeRegistry::Register<StoryMixUpWinCard>("StoryMixUpWinCard")
        .Field("_cardImage", &StoryMixUpWinCard::_cardImage)
        .Field("MyIndex", &StoryMixUpWinCard::MyIndex);
    // WinCards comes from the template, so its length need not match the number of photos.
    // EndOfAnimationCallback is the way back from the win animation: it runs _EndOfAnimation,
    // which the controller points at ShowCards.
    TypeRegistry::Register<CardDrawer>("CardDrawer")
        .Field("_scrollRectStartValue", &CardDrawer::_scrollRectStartValue)
        .Field("_slotContainer", &CardDrawer::_slotContainer)
        .Field("_scrollRect", &CardDrawer::_scrollRect)
        .Field("touchRegister", &CardDrawer::touchRegister)
        .Field("_myAnimator", &CardDrawer::_myAnimator)
        .Field("WinCards", &CardDrawer::WinCards)
        .Operation("EndOfAnimationCallback", &CardDrawer::EndOfAnimationCallback);
    TypeRegistry::Register<ArrowSoundPlayer>("ArrowSoundPlayer")
        .Field("clipName", &ArrowSoundPlayer::clipName)
        .Operation("PlayAudioClip", &ArrowSoundPlayer::PlayAudioClip);
    // The raycasters listed here are those SetInput switches; the top menu's raycaster is handled
    // apart, because that menu is created at run time. Restart, Win and ToggleCheatMode can also
    // be reached from the developer console.
    TypeRegistry::Register<StoryMixupController>("StoryMixupController")
        .Field("_camera", &StoryMixupController::_camera)
        .Field("_selectByFinger", &StoryMixupController::_selectByFinger)
        .Field("_drawerContainer", &StoryMixupController::_drawerContainer)
        .Field("_menuContainer", &StoryMixupController::_menuContainer)
        .Field("_cardRestingContainer", &StoryMixupController::_cardRestingContainer)
        .Field("_cardHeldContainer", &StoryMixupController::_cardHeldContainer)
        .Field("_graphicRaycasters", &StoryMixupController::_graphicRaycasters)
        .Operation("Restart", &StoryMixupController::Restart)
        .Operation("Win", &StoryMixupController::Win)
        .Operation("ToggleCheatMode", &StoryMixupController::ToggleCheatMode)
        .Operation("ShowCards", &StoryMixupController::ShowCards);
});
} // namespace

} // namespace marivel::mixup

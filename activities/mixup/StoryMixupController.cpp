/*
 * Runs the game of putting photos in story order. Initialize passes this object to
 * RunActivityStart, and BuildPieces creates the cards, drawer and menu. A touch then goes from a
 * card's event or a slot's long press to PickUp, is followed by Update and ends in OnTouchEnd,
 * where CheckDrawer starts the win or the ejection once every slot is full. _currentCard is the
 * photo in hand, and _inputOn records whether input is on, so that teardown can restore it. Exit
 * disposes first and then tells its listeners.
 */
#include "activities/mixup/StoryMixupController.h"

#include "activities/ActivityWindow.h"
#include "activities/TopMenu.h"
#include "activities/mixup/Card.h"
#include "activities/mixup/CardDrawer.h"
#include "activities/mixup/CardSlot.h"
#include "activities/mixup/Sounds.h"
#include "activities/mixup/StoryMixUpWinCard.h"
#include "activities/mixup/StoryMixupConsoleCommands.h"
#include "analytics/ActivityImpressionTracker.h"
#include "core/WindowManager.h"
#include "core/effects/ConfettiController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/FingerSelector.h"
#include "engine/input/TouchFinger.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"

namespace marivel::mixup {

const ActivityStartTexts& StoryMixupController::Texts() {
    // Built on the first call and kept for the program's lifetime, so the returned reference stays
    // valid.
    static const ActivityStartTexts texts{"scene_arrange",
                                          "scene_arrange_story{0}.json",
                                          "Initializing StoryMixup ",
                                          "Failed to load StoryMixup design data ",
                                          "Failed to load StoryMixup image ",
                                          "Failed to load StoryMixup audio ",
                                          "Story Mixup Error"};
    return texts;
}

// Defined here, where the classes owned through unique_ptr are complete and can be destroyed.
StoryMixupController::StoryMixupController() = default;
StoryMixupController::~StoryMixupController() = default;

engine::Routine<> StoryMixupController::Initialize(int storyId) {
    _assetManager = std::make_unique<AssetManager>();
    // The member is filled only when the start routine has finished, which is why the hooks below
    // receive the design as a parameter.
    _activityDesignData =
        co_await RunActivityStart<StoryMixupDesignData>(Texts(), storyId, *_assetManager, *this);
}

void StoryMixupController::CreateWithoutContent() {
    _consoleCommandManager = std::make_unique<StoryMixupConsoleCommands>();
    _confettiController = engine::Ref<ConfettiController>(ConfettiController::Create());
}

// BuildPieces indexes PlacementTable by photo number without a check of its own, so it relies on
// the upper limit tested here.
bool StoryMixupController::IsUsable(const StoryMixupDesignData& design) const {
    // The table has places for ten photos; a design with none has nothing to play.
    if (design.photos.empty() || design.photos.size() > StoryMixupDesignData::MaxPhotos) {
        engine::Log::Error("A picture mix-up needs 1 to " + std::to_string(StoryMixupDesignData::MaxPhotos) +
                           " photos; this one has " + std::to_string(design.photos.size()));
        return false;
    }
    return true;
}

void StoryMixupController::CreateTracker(int storyId, const StoryMixupDesignData&) {
    _tracker = std::make_unique<analytics::ActivityImpressionTracker>(
        "Story Mixup", storyId, "story_mixup", StoryMixupDesignData::ElementName, true);
}

std::vector<std::string> StoryMixupController::Pictures(const StoryMixupDesignData& design) const {
    std::vector<std::string> names;
    for (const auto& photo : design.photos) {
        names.push_back(photo.image);
    }
    return names;
}

std::vector<std::string> StoryMixupController::SoundEffects(const StoryMixupDesignData&) const {
    return Sounds::GetAll();
}

std::string StoryMixupController::Music(const StoryMixupDesignData& design) const {
    return design.background_music;
}

void StoryMixupController::BuildPieces(const StoryMixupDesignData& design) {
    for (std::size_t p = 0; p < design.photos.size(); ++p) {
        const auto& place = PlacementTable[p];
        // A place holds x, y and the tilt in degrees, in that order.
        Card* card =
            Card::Create(design.photos[p], {place[0], place[1], 0}, place[2], _cardRestingContainer.Get());
        if (!card) {
            continue;
        }
        card->gameObject()->setName("Card " + std::to_string(p));
        // ToggleCheatMode reaches only cards that exist, so a mode switched on earlier is applied
        // to each new card here.
        if (_isCheatModeEnabled) {
            card->EnableCheatMode();
        }
        card->EventTouchStart.Subscribe([this](Card& touched) { OnCardTouchStarted(touched); });
        _cards.emplace_back(card);
    }
    // A timed call on this controller, so it goes with it.
    StartRoutine(PrepareWinCards());

    _cardDrawer = engine::Ref<CardDrawer>(
        CardDrawer::Create(static_cast<int>(design.photos.size()), _drawerContainer.Get()));
    _topMenu =
        engine::Ref<TopMenu>(TopMenu::CreateSimple(_menuContainer ? &_menuContainer->transform() : nullptr));
    if (_topMenu) {
        _topMenuExitSubscription =
            _topMenu->EventClickExitButton.Subscribe([this] { OnExitButtonClicked(); });
    }
    if (_cardDrawer) {
        _cardDrawer->EventCardSlotTouchLong.Subscribe(
            [this](CardSlot& slot) { OnCardSlotTouchedLong(slot); });
    }
    // This event is static and outlives the scene, so the subscription has to be undone. The flag
    // lets Dispose and OnDestroy each try without doing it twice.
    _fingerUpSubscription = engine::TouchInput::onFingerUp.Subscribe(
        [this](const engine::TouchFinger& finger) { OnTouchEnd(finger); });
    _listeningToFingers = true;
}

engine::Routine<> StoryMixupController::PrepareWinCards() {
    // The routine is started before the drawer is created and reads it only after this wait.
    co_await engine::WaitForSeconds{WinCardsPreparationDelay};
    if (!_cardDrawer) {
        co_return;
    }
    for (std::size_t i = 0; i < _cardDrawer->WinCards.size(); ++i) {
        auto& winCard = _cardDrawer->WinCards[i];
        if (!winCard) {
            continue;
        }
        // With four photos and ten win cards, the first four get a sprite and the numbers 1 to 4,
        // and the other six are switched off.
        if (i < _cards.size() && _cards[i]) {
            winCard->SetMySprite(_cards[i]->GetSprite());
            winCard->ZeroMyScale();
            if (winCard->MyIndex) {
                winCard->MyIndex->setText(std::to_string(i + 1));
            }
        } else {
            winCard->gameObject()->SetActive(false);
        }
    }
}

void StoryMixupController::OnClickPlay() {
    StartRoutine(PlayRoutine());
}

engine::Routine<> StoryMixupController::PlayRoutine() {
    co_await engine::NextFrame{};
    co_await Tutorial();
    // The load is reported after the tutorial, when the player can act.
    if (_tracker) {
        _tracker->OnLoad("");
    }
}

// Input stays off from before the tutorial's delay until its full duration has passed, so nothing
// can be picked up while the drawer is animated.
engine::Routine<> StoryMixupController::Tutorial() {
    co_await engine::NextFrame{};
    SetInput(false);
    co_await engine::WaitForSeconds{TutorialDelay};
    if (_cardDrawer) {
        _cardDrawer->SetAnimationState(CardDrawer::TutorialState);
    }
    co_await engine::WaitForSeconds{TutorialDuration};
    SetInput(true);
}

// Switches the scene's raycasters, the menu's raycaster and the touch layer together; leaving one
// out would let some touches through. The remembered state tells teardown whether input still has
// to be switched back on.
void StoryMixupController::SetInput(bool on) {
    _inputOn = on;
    for (auto& receiver : _graphicRaycasters) {
        if (receiver) {
            receiver->setEnabled(on);
        }
    }
    if (_topMenu && _topMenu->graphicRaycaster) {
        _topMenu->graphicRaycaster->setEnabled(on);
    }
    engine::TouchInput::SetAllInput(on);
}

engine::Vec3 StoryMixupController::WorldPositionOf(engine::Vec2 screenPoint) const {
    if (_camera) {
        engine::Vec3 world = _camera->ScreenToWorld(screenPoint);
        return {world.x, world.y, 0};
    }
    // The scene's canvas covers the screen at its own size: its world units are pixels, y up.
    return {screenPoint.x, static_cast<float>(engine::Screen::height()) - screenPoint.y, 0};
}

// Shared by a touch on a table card and a long press on a slot. Scrolling is stopped so that the
// drag moves the photo and not the strip.
void StoryMixupController::PickUp(Card& card) {
    card.PickUp(_cardHeldContainer.Get());
    _currentCard = engine::Ref<Card>(&card);
    _isListeningToTouchPosition = true;
    if (_cardDrawer) {
        _cardDrawer->DisableScrolling();
    }
}

void StoryMixupController::OnCardTouchStarted(Card& card) {
    PickUp(card);
    Sounds::Play(Sounds::CardBig);
}

void StoryMixupController::Update() {
    if (!_isListeningToTouchPosition || !_currentCard || !_cardDrawer) {
        return;
    }
    auto fingers = engine::TouchInput::Fingers();
    if (fingers.empty()) {
        return; // no finger touches in this frame: nothing to follow
    }
    engine::Vec3 touch = WorldPositionOf(fingers.back()->screenPosition);
    bool overDrawer = touch.y < _cardDrawer->TouchRegionTop();
    // Acts only when the finger crosses the drawer's top edge, so size and sound change once per
    // crossing. With the edge at 300, moving from 350 to 290 shrinks the photo, and going on to
    // 280 does nothing.
    if (overDrawer != _currentCard->GetOverBottomState()) {
        _currentCard->SetOverBottomState(overDrawer, _cardDrawer->GetHeight());
        _currentCard->transform().setPosition(touch);
        Sounds::Play(overDrawer ? Sounds::CardSmall : Sounds::CardBig);
    }
}

void StoryMixupController::OnTouchEnd(const engine::TouchFinger& finger) {
    // Finger releases are reported whether or not a photo is held, so without one there is nothing
    // to do.
    Card* card = _currentCard.Get();
    if (!card) {
        return;
    }
    engine::Vec3 touch = WorldPositionOf(finger.screenPosition);
    // The finger's position picks the slot, not the outline of the photo.
    CardSlot* slot = _cardDrawer ? _cardDrawer->GetInstanceBelowWorldPosition(touch) : nullptr;
    // An occupied slot does not swap photos; the one in hand goes back to the table, just as it
    // does when dropped outside the slots.
    if (!slot || slot->IsHoldingCard()) {
        engine::Log::Info("Drop current card");
        card->Drop(_cardRestingContainer.Get());
        Sounds::Play(Sounds::CardTable);
    } else {
        engine::Log::Info("Try add card here");
        slot->AddCard(card);
        // Has to follow AddCard, so that the photo just placed counts towards a full drawer.
        CheckDrawer();
        Sounds::Play(Sounds::CardDrawer);
    }
    // Both outcomes end the drag: Update stops following, and the strip can scroll again.
    _currentCard = {};
    _isListeningToTouchPosition = false;
    if (_cardDrawer) {
        _cardDrawer->EnableScrolling();
    }
}

void StoryMixupController::OnCardSlotTouchedLong(CardSlot& slot) {
    if (!slot.IsHoldingCard()) {
        return;
    }
    Card* card = slot.RemoveCard();
    if (!card) {
        return;
    }
    auto finger = engine::TouchInput::MostRecentFinger();
    if (finger) {
        // The card reappears where it was hidden, so it is moved under the finger before it is
        // picked up.
        card->transform().setPosition(WorldPositionOf(finger->screenPosition));
    }
    // The finger went down on the slot and not on the card, so the card's selectable is selected
    // with that finger explicitly.
    if (_selectByFinger && card->selectable) {
        _selectByFinger->Select(card->selectable.Get(), finger);
    }
    PickUp(*card);
    Sounds::Play(Sounds::DrawerSelect);
}

void StoryMixupController::CheckDrawer() {
    // Nothing happens until every slot is full; a wrong order in a half-filled drawer is not shown
    // to the player.
    if (!_cardDrawer || !_cardDrawer->IsPuzzleComplete()) {
        return;
    }
    if (_cardDrawer->IsPuzzleCorrect()) {
        StartRoutine(PlayCompletionAnimation());
    } else {
        StartRoutine(WrongOrderRoutine());
    }
}

engine::Routine<> StoryMixupController::WrongOrderRoutine() {
    SetInput(false);
    engine::Ref<CardDrawer> drawer = _cardDrawer;
    // Waits until the last photo has landed, so input does not return while photos are still
    // flying.
    co_await drawer->MoveOutIncorrectCards(_cardRestingContainer.Get());
    SetInput(true);
}

void StoryMixupController::EnsureConfetti() {
    // Creates the confetti only when the reference is empty, so repeated calls keep the existing
    // one.
    if (!_confettiController) {
        _confettiController = engine::Ref<ConfettiController>(ConfettiController::Create());
    }
}

void StoryMixupController::ScheduleConfettiRemoval() {
    if (_confettiController) {
        _confettiController->ScheduleForDisposal();
    }
}

// Starts the win without looking at the slots, so it works with the drawer in any state.
void StoryMixupController::Win() {
    StartRoutine(PlayCompletionAnimation());
}

// Ends as soon as the win animation has been set going. The show continues when the animation
// calls _EndOfAnimation, and input stays off until ShowCardsRoutine switches it on again.
engine::Routine<> StoryMixupController::PlayCompletionAnimation() {
    co_await engine::NextFrame{};
    if (_tracker) {
        // True marks a finished game; leaving through the exit button reports false.
        _tracker->OnUnload(true);
    }
    SetInput(false);
    EnsureConfetti();
    if (_cardDrawer) {
        _cardDrawer->SetAnimationState(CardDrawer::WinState);
        // One callback whatever the number of wins.
        _cardDrawer->_EndOfAnimation = [this] { ShowCards(); };
    }
}

void StoryMixupController::ShowCards() {
    StartRoutine(ShowCardsRoutine());
}

engine::Routine<> StoryMixupController::ShowCardsRoutine() {
    if (_confettiController) {
        _confettiController->Play();
    }
    Sounds::Play(Sounds::WinCards);
    Sounds::Play(Sounds::WinSwoosh);
    Sounds::Play(Sounds::WinCelebrate);
    Sounds::Play(Sounds::WinMusic);
    // Falls back to the number of cards when the design data is not there.
    std::size_t photos = _activityDesignData ? _activityDesignData->photos.size() : _cards.size();
    for (std::size_t i = 0; i < photos; ++i) {
        if (_cardDrawer && i < _cardDrawer->WinCards.size() && _cardDrawer->WinCards[i]) {
            _cardDrawer->WinCards[i]->ScaleMeUp();
        }
        // The wait is outside the test, so a missing win card leaves a gap in the row but does not
        // change the timing.
        co_await engine::WaitForSeconds{WinCardInterval};
    }
    if (_tracker) {
        _tracker->OnLoad("PlayAgainWindow");
    }
    // The cast gives null both when no window was made and when it is of another type; either case
    // is logged below.
    auto* window = dynamic_cast<ActivityWindow*>(WindowManager::CreateActivityEndWindowByDetails(
        "scene_arrange", "app/scene_arrange_title", "app/scene_arrange_complete", "app/play_again",
        "app/go_home"));
    if (window) {
        window->EventClickPlayButton.Subscribe([this] { OnPlayAgainButtonClicked(); });
        window->EventClickGoHomeButton.Subscribe([this] { OnExitButtonClicked(); });
    } else {
        engine::Log::Error("The picture mix-up's end window could not be opened");
    }
    // Runs with or without a window, since the player needs input again to press a button or
    // leave.
    SetInput(true);
}

void StoryMixupController::OnPlayAgainButtonClicked() {
    if (_tracker) {
        _tracker->OnLoad("");
    }
    if (_cardDrawer) {
        for (auto& winCard : _cardDrawer->WinCards) {
            if (winCard) {
                // The win photos are shrunk again so that the next win can scale them up from
                // nothing.
                winCard->ZeroMyScale();
            }
        }
        _cardDrawer->SetAnimationState(CardDrawer::ReplayState);
    }
    ScheduleConfettiRemoval();
    Restart();
}

void StoryMixupController::Restart() {
    EnsureConfetti();
    // Cards are reset as well as slots, because a slot's Reset forgets its photo without showing
    // it again.
    for (auto& card : _cards) {
        if (card) {
            card->SetToInitialDisplay();
        }
    }
    if (_cardDrawer) {
        _cardDrawer->Reset();
    }
}

void StoryMixupController::ToggleCheatMode() {
    _isCheatModeEnabled = !_isCheatModeEnabled;
    for (auto& card : _cards) {
        if (!card) {
            continue;
        }
        if (_isCheatModeEnabled) {
            card->EnableCheatMode();
        } else {
            card->DisableCheatMode();
        }
    }
}

void StoryMixupController::OnExitButtonClicked() {
    ScheduleConfettiRemoval();
    if (_tracker) {
        // Reported before Exit, which tears the activity down. OnExitBeforeStart goes straight to
        // Exit and reports nothing.
        _tracker->OnUnload(false);
    }
    Exit();
}

void StoryMixupController::OnExitBeforeStart() {
    Exit();
}

// Listeners are told last, so they find the activity already disposed.
void StoryMixupController::Exit() {
    Dispose();
    EventOnExit.Invoke(*this);
}

// The cards, drawer and menu are let go before the asset manager that served the activity. The
// menu's exit subscription is removed while the menu still exists, using the number saved in
// BuildPieces.
void StoryMixupController::Dispose() {
    for (auto& card : _cards) {
        if (card) {
            card->Dispose();
        }
    }
    _cards.clear();
    _currentCard = {};
    _isListeningToTouchPosition = false;
    if (_topMenu) {
        _topMenu->EventClickExitButton.Unsubscribe(_topMenuExitSubscription);
    }
    if (_cardDrawer) {
        _cardDrawer->Dispose();
    }
    if (_topMenu) {
        _topMenu->Dispose();
    }
    if (_assetManager) {
        _assetManager->Dispose();
    }
    if (_consoleCommandManager) {
        _consoleCommandManager->Dispose();
        // Emptied after disposal so that OnDestroy does not dispose of it a second time.
        _consoleCommandManager.reset();
    }
    if (_listeningToFingers) {
        engine::TouchInput::onFingerUp.Unsubscribe(_fingerUpSubscription);
        _listeningToFingers = false;
    }
    // Input switched off for an animation must not stay off on the map.
    if (!_inputOn) {
        SetInput(true);
    }
    _activityDesignData.reset();
}

void StoryMixupController::OnDestroy() {
    // The scene can go without an exit (a test, the app quitting): what reaches outside the
    // scene is let go of here too.
    if (_listeningToFingers) {
        engine::TouchInput::onFingerUp.Unsubscribe(_fingerUpSubscription);
        _listeningToFingers = false;
    }
    if (_consoleCommandManager) {
        _consoleCommandManager->Dispose();
        _consoleCommandManager.reset();
    }
    if (!_inputOn) {
        // Only the global touch switch is restored here; the raycasters belong to the scene that
        // is going away. After a normal exit Dispose has already done this, and the block is
        // skipped.
        engine::TouchInput::SetAllInput(true);
        _inputOn = true;
    }
}

} // namespace marivel::mixup

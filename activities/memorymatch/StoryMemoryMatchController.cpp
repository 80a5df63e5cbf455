/*
 * Runs the memory match from loading to exit. Initialize loads the design data, and StartLevel
 * deals a shuffled board. A click then goes through OnCardClicked, TryFlipCardInternal and
 * TestForMatch, which either turns the cards back or flies the pair to the drawer and checks for a
 * win. A win starts the routine stored for _level, which opens a window leading to the next deal.
 * The routines share _flippedCards, _matchesMade and the input flag, and compare their own deal
 * number with _deal after waits, so a restarted level is not changed by an old routine.
 */
#include "activities/memorymatch/StoryMemoryMatchController.h"

#include "activities/ActivityWindow.h"
#include "activities/TopMenu.h"
#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/CardDrawer.h"
#include "activities/memorymatch/CardToDrawerSlotAnimated.h"
#include "activities/memorymatch/DrawerSlot.h"
#include "activities/memorymatch/Sounds.h"
#include "activities/memorymatch/StoryMemoryMatchConsoleCommands.h"
#include "activities/memorymatch/ending/EndingChildren.h"
#include "activities/memorymatch/ending/EndingSequenceController.h"
#include "analytics/ActivityImpressionTracker.h"
#include "core/WindowManager.h"
#include "core/transitions/BackgroundImagePair.h"
#include "core/utility/ListExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <exception>

namespace marivel::memorymatch {

namespace {
constexpr const char* ActivityName = "memory_match";

// Waits for every started routine; one stopped with its host counts as ended.
engine::WaitUntil AllEnded(std::vector<engine::RoutineHandle> handles) {
    // The handles move into the predicate, which therefore owns them for the whole wait. An empty
    // list counts as ended, so a step with no copies to move does not block the flight.
    return engine::WaitUntil([handles = std::move(handles)] {
        return std::all_of(handles.begin(), handles.end(),
                           [](const engine::RoutineHandle& h) { return h.IsDone(); });
    });
}
} // namespace

const ActivityStartTexts& StoryMemoryMatchController::Texts() {
    // The values are positional, so their order has to follow the parameters or members of
    // ActivityStartTexts. The static is built once, and the returned reference stays valid.
    static const ActivityStartTexts texts{ActivityName,
                                          "memory_match_story{0}.json",
                                          "Trying to initialize Story Memory Match ",
                                          "Failed to load Story Memory Match design data ",
                                          "Failed to load Story Memory Match image ",
                                          "Failed to load Story Memory Match audio ",
                                          "Story Memory Match Error"};
    return texts;
}

StoryMemoryMatchController::StoryMemoryMatchController() = default;
// The destructor is defined here, where the headers of the tracker and the console commands are
// included, because a unique_ptr needs the full type to delete its object.
StoryMemoryMatchController::~StoryMemoryMatchController() = default;

void StoryMemoryMatchController::Awake() {
    // The grid starts empty, whatever the scene placed in it.
    if (_cardGridLayoutGroup) {
        DestroyChildrenNow(_cardGridLayoutGroup->gameObject());
    }
}

engine::Routine<> StoryMemoryMatchController::Initialize(int storyId) {
    co_await engine::NextFrame{};
    // emplace does not replace an existing key, so the map is cleared first. The keys are level
    // indexes starting at 0: key 0 holds the continuation after the first level.
    _actionsOnLevelWin.clear();
    _actionsOnLevelWin.emplace(0, [this] { return OnWinLevel1(); });
    _actionsOnLevelWin.emplace(1, [this] { return OnWinLevel2(); });
    _actionsOnLevelWin.emplace(2, [this] { return OnWinLevel3(); });
    _assetManager = std::make_unique<AssetManager>();
    // _activityDesignData keeps its earlier value until the awaited start returns. Code that runs
    // during the start must use the design passed to it, as BuildPieces does.
    _activityDesignData =
        co_await RunActivityStart<StoryMemoryMatchDesignData>(Texts(), storyId, *_assetManager, *this);
}

void StoryMemoryMatchController::CreateWithoutContent() {
    _consoleCommandManager = std::make_unique<StoryMemoryMatchConsoleCommands>();
}

void StoryMemoryMatchController::CreateTracker(int storyId, const StoryMemoryMatchDesignData&) {
    _tracker = std::make_unique<analytics::ActivityImpressionTracker>(
        "Story Memory Match", storyId, ActivityName, StoryMemoryMatchDesignData::ElementName, true);
}

std::vector<std::string>
StoryMemoryMatchController::Pictures(const StoryMemoryMatchDesignData& design) const {
    // Five fixed pictures come first, then one entry per card, with repeats kept: 12 cards give 17
    // names. A picture added to the design data has to be added here too if it is to be in the
    // list.
    std::vector<std::string> names{design.Background("left"), design.Background("right"), design.drawer_image,
                                   design.slot_image, design.card_background};
    for (const auto& card : design.cards) {
        names.push_back(card.image);
    }
    return names;
}

std::string StoryMemoryMatchController::Music(const StoryMemoryMatchDesignData& design) const {
    return design.background_music;
}

void StoryMemoryMatchController::BuildPieces(const StoryMemoryMatchDesignData& design) {
    if (_backgroundImagePair) {
        // A failed background is logged and swallowed here so that the menu and the drawer below
        // are still built.
        try {
            _backgroundImagePair->SetImages(design.Background("left"), design.Background("right"));
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Memory match background not shown: ") + error.what());
        }
    }
    _topMenu =
        engine::Ref<TopMenu>(TopMenu::CreateSimple(_menuContainer ? &_menuContainer->transform() : nullptr));
    if (_topMenu) {
        _topMenu->EventClickExitButton.Subscribe([this] { OnExitButtonClicked(); });
    }
    _cardDrawer = engine::Ref<CardDrawer>(
        CardDrawer::Create(_cardDrawerContainer ? &_cardDrawerContainer->transform() : nullptr));
    if (_cardDrawer) {
        _cardDrawer->SetDrawerBackgroundImage(design.drawer_image);
    }
}

void StoryMemoryMatchController::ToggleCheatMode() {
    // The flag outlives the current board: StartLevel reads it and puts newly dealt cards into the
    // same mode.
    _isCheatModeEnabled = !_isCheatModeEnabled;
    for (const auto& card : _cards) {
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

void StoryMemoryMatchController::OnClickPlay() {
    StartLevel(0);
}

std::vector<CardDesignData> StoryMemoryMatchController::GetCardDesignDatasetForLevel(int level) const {
    std::vector<CardDesignData> dataset;
    if (!_activityDesignData) {
        return dataset;
    }
    for (const auto& card : _activityDesignData->cards) {
        // Levels are cumulative: a limit of 2 takes the cards marked 1 and 2. Cards keep the
        // design's order here, and StartLevel shuffles them.
        if (card.level <= level) {
            dataset.push_back(card);
        }
    }
    return dataset;
}

void StoryMemoryMatchController::StartLevel(int level) {
    // A new deal: the old deal's routines stop at their next wait.
    ++_deal;
    for (const auto& card : _cards) {
        if (card) {
            card->Remove();
        }
    }
    if (_cardFlyingCanvasRectTransform) {
        auto* flying = _cardFlyingCanvasRectTransform->gameObject();
        // The index moves forward while children are being destroyed, so the loop relies on
        // Destroy leaving the child list unchanged until later. With immediate removal it would
        // skip every second child.
        for (std::size_t i = 0; i < flying->childCount(); ++i) {
            engine::Destroy(flying->GetChild(i));
        }
    }
    FadeDimLayer(0);
    _cards.clear();
    _flippedCards.clear();
    _matchesMade = 0;
    if (_cardGridLayoutGroup) {
        _cardGridLayoutGroup->constraintCount = level >= 2 ? CardsPerLineHigh : CardsPerLineLow;
    }
    // The level index starts at 0 while the cards' own levels are compared from 1, hence the added
    // one: index 0 deals cards with level 1 or lower, index 2 those with level 3 or lower. Without
    // design data the set is empty and no card is dealt.
    auto dataset = GetCardDesignDatasetForLevel(level + 1);
    Utility::ListExtensions::Shuffle(dataset);
    std::map<int, int> dealtOfPair;
    const std::string back = _activityDesignData ? _activityDesignData->card_background : std::string();
    for (std::size_t i = 0; i < dataset.size(); ++i) {
        Card* card = Card::Create(static_cast<int>(i), dataset[i], back,
                                  _cardContainer ? &_cardContainer->transform() : nullptr);
        if (!card) {
            continue;
        }
        // Named by pair, so a script can play by path whatever the shuffle.
        int nth = dealtOfPair[dataset[i].index]++;
        // The counter starts at 0 for a new pair index, so the cards of pair 4 become "Pair 4 A"
        // and "Pair 4 B", and a third would be "Pair 4 3". A card that could not be created does
        // not use up a letter.
        card->gameObject()->setName("Pair " + std::to_string(dataset[i].index) + " " +
                                    (nth == 0   ? "A"
                                     : nth == 1 ? "B"
                                                : std::to_string(nth + 1)));
        card->EventClicked.Subscribe([this](Card& clicked) { OnCardClicked(clicked); });
        if (_isCheatModeEnabled) {
            card->EnableCheatMode();
        }
        _cards.emplace_back(card);
    }
    if (_cardDrawer && _activityDesignData) {
        // The slot count comes from the cards really created, not from the data set, so each card
        // on the board has one slot.
        _cardDrawer->SetUpCards(_activityDesignData->slot_image, static_cast<int>(_cards.size()));
    }
    _level = level;
    if (_tracker) {
        _tracker->OnLoad("");
    }
    EnableActivityInput();
}

void StoryMemoryMatchController::OnCardClicked(Card& card) {
    if (!_isGameInputEnabled || !CanFlipCard()) {
        return;
    }
    // Input goes off before the routine starts, because the routine waits a frame before it
    // records the card. A second click within that frame is stopped by the flag.
    DisableActivityInput();
    StartRoutine(TryFlipCardInternal(engine::Ref<Card>(&card), _deal));
}

// The card reference and the deal number are taken by value, so the suspended routine holds its
// own copies and can tell after each wait whether its board is still current.
engine::Routine<> StoryMemoryMatchController::TryFlipCardInternal(engine::Ref<Card> card, int deal) {
    co_await engine::NextFrame{};
    if (deal != _deal || !card) {
        co_return;
    }
    _flippedCards.push_back(card);
    if (_cardDrawer && _cardDrawer->isShowing()) {
        _cardDrawer->HideDrawer();
    }
    Sounds::Play(Sounds::FlipFront);
    co_await card->StartRoutine(card->Flip());
    if (deal != _deal) {
        co_return;
    }
    // After the first card, input opens again for the second pick. After the second it stays off
    // until TestForMatch, or a step it starts, turns it back on.
    if (_flippedCards.size() == 1) {
        EnableActivityInput();
    } else if (_flippedCards.size() == 2) {
        co_await TestForMatch(deal);
    }
}

engine::Routine<> StoryMemoryMatchController::TestForMatch(int deal) {
    // A card can be destroyed while the flip is running. The pick is then dropped and the board
    // unlocked, since no comparison is possible.
    if (_flippedCards.size() < 2 || !_flippedCards[0] || !_flippedCards[1]) {
        _flippedCards.clear();
        EnableActivityInput();
        co_return;
    }
    if (_flippedCards[0]->pairId == _flippedCards[1]->pairId) {
        DisableActivityInput();
        co_await AnimateCardMatch(deal);
        if (deal != _deal) {
            co_return;
        }
        TestForWin();
        co_return;
    }
    co_await engine::WaitForSeconds{MismatchDelay};
    if (deal != _deal) {
        co_return;
    }
    // Input returns only when a card has finished turning back, so the player cannot pick during
    // the mismatch delay or the start of the turn.
    UnflipFlippedCards([this] { EnableActivityInput(); });
}

void StoryMemoryMatchController::TestForWin() {
    // Each match takes two cards, so 12 cards need 6 matches. The division rounds down: with 7
    // cards, 3 matches win and one card is left over.
    if (_matchesMade == static_cast<int>(_cards.size()) / 2) {
        WinCurrentLevel();
    } else {
        EnableActivityInput();
    }
}

void StoryMemoryMatchController::EnableActivityInput() {
    // The flag guards card clicks, while the drawer has its own input state. Both are switched
    // together here and in DisableActivityInput, so set neither one alone.
    _isGameInputEnabled = true;
    if (_cardDrawer) {
        _cardDrawer->EnableUserInput();
    }
}

void StoryMemoryMatchController::DisableActivityInput() {
    _isGameInputEnabled = false;
    if (_cardDrawer) {
        _cardDrawer->DisableUserInput();
    }
}

void StoryMemoryMatchController::UnflipFlippedCards(std::function<void()> callback) {
    Sounds::Play(Sounds::FlipZoom);
    const int deal = _deal;
    // The loop runs over a copy because the completion handler clears _flippedCards, which would
    // invalidate the iteration if a flip finished at once.
    auto faceUp = _flippedCards;
    for (const auto& card : faceUp) {
        if (!card) {
            continue;
        }
        card->StartRoutine(card->Flip([this, deal, callback] {
            if (deal != _deal) {
                return;
            }
            if (callback) {
                callback();
            }
            _flippedCards.clear();
        }));
    }
}

void StoryMemoryMatchController::FadeDimLayer(float alpha) {
    if (_canvasGroupBehindFlyingCards) {
        // Showing the layer takes DimFadeDuration, but hiding it is immediate, which is what a new
        // deal needs. AnimateCardMatch calls Fade itself at the end of a flight to get a gradual
        // fade to 0.
        engine::TweenShortcuts::Fade(*_canvasGroupBehindFlyingCards, alpha,
                                     alpha > 0 ? DimFadeDuration : 0.0);
    }
}

engine::Routine<> StoryMemoryMatchController::AnimateCardMatch(int deal) {
    co_await engine::NextFrame{};
    if (deal != _deal || _flippedCards.size() < 2) {
        co_return;
    }
    // Read now, because _matchesMade goes up at the end of the flight. Only this pair opens the
    // drawer and flies into it there; later pairs use MoveToDrawerInScreenCenter.
    const bool firstPairOfFirstLevel = _level == 0 && _matchesMade == 0;
    engine::Ref<Card> a = _flippedCards[0];
    engine::Ref<Card> b = _flippedCards[1];
    if (!a || !b || a->isBeingRemovedFromPlay || b->isBeingRemovedFromPlay) {
        // A pair already on its way: this flight has nothing to do, but the board must not
        // stay locked with two cards counted as face up.
        _flippedCards.clear();
        EnableActivityInput();
        co_return;
    }
    // Both marks are set before the next wait, so another flight for the same cards ends at the
    // test above.
    a->isBeingRemovedFromPlay = true;
    b->isBeingRemovedFromPlay = true;
    // After the swap, a is the card further left. It gets multiplier -1 and b gets 1, so with the
    // default offset of 200 the copies stop at 200 left and 200 right of the centre without
    // crossing. Cards in the same column keep the order in which they were picked.
    if (b->transform().position().x < a->transform().position().x) {
        std::swap(a, b);
    }
    engine::Vec3 center = _cardContainer ? _cardContainer->transform().position() : engine::Vec3{};
    // With no drawer both slots are null, and the copies are still created with a null slot.
    auto slots = _cardDrawer ? _cardDrawer->GetNextOpenPairOfSlots() : std::pair<DrawerSlot*, DrawerSlot*>{};
    Sounds::Play(Sounds::FlipZoom);
    FadeDimLayer(1);
    engine::Transform* flying =
        _cardFlyingCanvasRectTransform ? &_cardFlyingCanvasRectTransform->transform() : nullptr;
    engine::Ref<CardToDrawerSlotAnimated> left(
        CardToDrawerSlotAnimated::Create(*a, center, -1, slots.first, flying));
    engine::Ref<CardToDrawerSlotAnimated> right(
        CardToDrawerSlotAnimated::Create(*b, center, 1, slots.second, flying));

    // The originals stay visible until the end of the frame in which the copies were made. Hiding
    // them earlier could leave a moment with neither on screen.
    co_await engine::EndOfFrame{};
    if (deal != _deal) {
        co_return;
    }
    if (a) {
        a->MakeInvisible();
    }
    if (b) {
        b->MakeInvisible();
    }
    Sounds::Play(Sounds::FlipZoom);

    // Both copies run the same step together; the flight waits for both.
    auto both = [&](auto step) {
        std::vector<engine::RoutineHandle> handles;
        for (auto* copy : {left.Get(), right.Get()}) {
            if (copy) {
                handles.push_back(copy->StartRoutine(step(*copy)));
            }
        }
        return AllEnded(std::move(handles));
    };
    co_await both([](CardToDrawerSlotAnimated& c) { return c.MoveToCenter(); });
    if (deal != _deal) {
        co_return;
    }
    Sounds::Play(Sounds::PairPulse);
    co_await both([](CardToDrawerSlotAnimated& c) { return c.Pulse(); });
    if (deal != _deal) {
        co_return;
    }
    Sounds::Play(Sounds::PairDrawer);
    if (firstPairOfFirstLevel && _cardDrawer) {
        _cardDrawer->ResetScrollPosition();
        auto slide = _cardDrawer->ShowDrawer();
        // The drawer has to stand still before the copies head for their slots. A null slide means
        // there is nothing to wait for.
        co_await engine::WaitUntil([slide] { return !slide || !slide->IsActive(); });
        if (deal != _deal) {
            co_return;
        }
        co_await both([](CardToDrawerSlotAnimated& c) { return c.MoveToDrawer(); });
        if (deal != _deal) {
            co_return;
        }
        if (_cardDrawer) {
            _cardDrawer->HideDrawer();
        }
    } else {
        co_await both([](CardToDrawerSlotAnimated& c) { return c.MoveToDrawerInScreenCenter(); });
        if (deal != _deal) {
            co_return;
        }
    }
    Sounds::Play(Sounds::PairPlaced);
    if (_canvasGroupBehindFlyingCards) {
        engine::TweenShortcuts::Fade(*_canvasGroupBehindFlyingCards, 0, DimFadeDuration);
    }
    // Input is still off at this point. TestForMatch calls TestForWin next, which compares the new
    // count and either wins the level or unlocks the board.
    _flippedCards.clear();
    ++_matchesMade;
}

void StoryMemoryMatchController::WinCurrentLevel() {
    auto action = _actionsOnLevelWin.find(_level);
    if (action != _actionsOnLevelWin.end()) {
        // The tracker's OnUnload below closes the level just won. The continuations wait a frame
        // before they do anything, so their OnLoad call comes after it.
        StartRoutine(action->second());
    } else {
        engine::Log::Warning("The memory match has no continuation after level index " +
                             std::to_string(_level));
    }
    if (_tracker) {
        _tracker->OnUnload(true);
    }
}

void StoryMemoryMatchController::OpenLevelCompleteWindow(const char* titleEntry) {
    // The cast gives null both when no window was created and when it is of another type, so one
    // test covers both before the buttons are connected.
    auto* window = dynamic_cast<ActivityWindow*>(WindowManager::CreateActivityStartWindowByDetails(
        ActivityName, titleEntry, "app/memory_match_complete_next_level", "app/memory_match_next_level",
        "app/go_home"));
    if (!window) {
        engine::Log::Error("The memory match's level-complete window could not be opened");
        return;
    }
    window->EventClickPlayButton.Subscribe([this] { StartCurrentLevel(); });
    window->EventClickGoHomeButton.Subscribe([this] { OnExitButtonClicked(); });
}

engine::Routine<> StoryMemoryMatchController::OnWinLevel1() {
    co_await engine::NextFrame{};
    // _level moves on before the window exists, so by the time its play button can call
    // StartCurrentLevel the index is already that of the second level.
    _level = 1;
    if (_tracker) {
        _tracker->OnLoad("Level1");
    }
    OpenLevelCompleteWindow("app/memory_match_level_1_complete");
}

engine::Routine<> StoryMemoryMatchController::OnWinLevel2() {
    co_await engine::NextFrame{};
    _level = 2;
    if (_tracker) {
        _tracker->OnLoad("Level2");
    }
    OpenLevelCompleteWindow("app/memory_match_level_2_complete");
}

engine::Routine<> StoryMemoryMatchController::OnWinLevel3() {
    co_await engine::NextFrame{};
    const int deal = _deal;
    engine::Ref<EndingSequenceController> ending(CreateEndingSequenceController());
    if (ending) {
        // The sequence runs on the ending object and is waited for here. If a new level was dealt
        // meanwhile, the deal number differs and no end window appears over it.
        co_await ending->StartRoutine(ending->PlaySequence());
    }
    if (deal != _deal) {
        co_return;
    }
    if (_tracker) {
        _tracker->OnLoad("Level3");
    }
    auto* window = dynamic_cast<ActivityWindow*>(WindowManager::CreateActivityEndWindowByDetails(
        ActivityName, "app/memory_match_win_title", "app/memory_match_win_description", "app/play_again",
        "app/go_home"));
    // The index returns to the first level before the window is tested, so it is reset even when
    // the window cannot be opened.
    _level = 0;
    if (!window) {
        engine::Log::Error("The memory match's end window could not be opened");
        co_return;
    }
    window->EventClickPlayButton.Subscribe([this] { StartCurrentLevel(); });
    // The handler holds its own reference to the ending, as this routine has finished by the time
    // a button is clicked. The ending stays on screen behind the window until then, and the test
    // covers one that is already gone.
    window->EventClickPlayButton.Subscribe([ending] {
        if (ending) {
            ending->Dispose();
        }
    });
    window->EventClickGoHomeButton.Subscribe([this] { OnExitButtonClicked(); });
    window->EventClickGoHomeButton.Subscribe([ending] {
        if (ending) {
            ending->Dispose();
        }
    });
}

EndingSequenceController* StoryMemoryMatchController::CreateEndingSequenceController() {
    if (!_activityDesignData) {
        return nullptr;
    }
    return EndingSequenceController::Create(
        *_activityDesignData,
        _cardFlyingCanvasRectTransform ? &_cardFlyingCanvasRectTransform->transform() : nullptr);
}

void StoryMemoryMatchController::PlayEndingSequence() {
    // Plays the ending alone: nothing waits for it, no window follows, and neither _level nor the
    // tracker changes.
    if (auto* ending = CreateEndingSequenceController()) {
        ending->StartRoutine(ending->PlaySequence());
    }
}

void StoryMemoryMatchController::OnExitBeforeStart() {
    // No OnUnload is reported here, unlike in OnExitButtonClicked, which reports false for a level
    // left unfinished.
    Exit();
}

void StoryMemoryMatchController::OnExitButtonClicked() {
    if (_tracker) {
        _tracker->OnUnload(false);
    }
    Exit();
}

void StoryMemoryMatchController::Exit() {
    // The pieces are disposed of before the event goes out, so subscribers receive a controller
    // that has already let go of its cards, menu and assets.
    Dispose();
    EventOnExit.Invoke(*this);
}

void StoryMemoryMatchController::Dispose() {
    _cards.clear();
    _flippedCards.clear();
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
        // Resetting the pointer makes a second Dispose skip the console commands. The other pieces
        // keep their references and would be disposed of again.
        _consoleCommandManager.reset();
    }
}

} // namespace marivel::memorymatch

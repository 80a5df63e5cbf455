// The memory match on the app's sample content, through the app's scene flow on the virtual
// clock: every memory-match story's start, and the turns, flights and deals that must not leave
// the board locked or holding another deal's cards.
#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/CardDrawer.h"
#include "activities/memorymatch/CardToDrawerSlotAnimated.h"
#include "activities/memorymatch/StoryMemoryMatchController.h"
#include "engine/ui/Image.h"
#include "tests/activities/MixupSceneFixture.h"

#include <gtest/gtest.h>

using marivel::memorymatch::Card;
using marivel::memorymatch::CardToDrawerSlotAnimated;
using marivel::memorymatch::StoryMemoryMatchController;

namespace {

class MemoryMatchSceneTest : public mixup_testing::MixupSceneFixture {
protected:
    void SetUp() override {
        MixupSceneFixture::SetUp();
        // Loading the scene by this name instantiates the template. If the template cannot be
        // loaded the scene stays empty, and the tests notice because Game() returns null.
        engine::SceneManager::Register("StoryMemoryMatch", [](engine::Scene&) {
            if (auto scene = engine::ResourceStore::Shared().LoadTemplate("memorymatch/StoryMemoryMatch")) {
                scene->Instantiate();
            }
        });
        UseSampleContent();
    }

    // Looks the controller up on each call instead of keeping a pointer, since scenes come and go
    // during a test. The result is null when there is no game.
    static StoryMemoryMatchController* Game() {
        return engine::GameObject::FindObjectOfType<StoryMemoryMatchController>();
    }
    // A flight is recognised by its animated object: one exists while a card travels to its slot,
    // and none is left once the flight is over.
    static bool InFlight() {
        return engine::GameObject::FindObjectOfType<CardToDrawerSlotAnimated>() != nullptr;
    }

    // The start window of story 2's game, then play: level 1 dealt and taking taps.
    void StartPlaying() {
        ASSERT_TRUE(Launch(2));
        ASSERT_NE(Window(), nullptr);
        Window()->_playButton->Press();
        WaitForInput();
        ASSERT_NE(Game(), nullptr);
        ASSERT_TRUE(Game()->isGameInputEnabled());
    }
    // Runs no frame if the board already takes input, and gives up quietly after 600 frames, so
    // callers must check the state they need.
    void WaitForInput() {
        for (int i = 0; i < 600 && !(Game() && Game()->isGameInputEnabled()); ++i) {
            Frames(1);
        }
    }
    // The two cards of the first pair still on the board.
    std::pair<Card*, Card*> APair() {
        const auto& cards = Game()->cards();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Starting at i + 1 keeps a card from pairing with itself. With pair ids 4, 7, 4 the
            // result is cards 0 and 2. Entries can be null, so both are tested before their ids
            // are read.
            for (std::size_t j = i + 1; j < cards.size(); ++j) {
                if (cards[i] && cards[j] && cards[i]->pairId == cards[j]->pairId &&
                    !cards[i]->isBeingRemovedFromPlay) {
                    return {cards[i].Get(), cards[j].Get()};
                }
            }
        }
        return {nullptr, nullptr};
    }
    // Turns a pair one card after the other and runs frames until its flight is under way.
    void StartAFlight() {
        auto [a, b] = APair();
        ASSERT_NE(a, nullptr);
        // Frames run between the two taps, so the second card is held by a Ref, which can be
        // tested afterwards; a raw pointer could not tell whether the card still exists.
        engine::Ref<Card> second(b);
        a->OnClickedTile();
        // The board ignores a second tap while the first card is turning, so the taps must be
        // separated by this wait.
        WaitForInput();
        ASSERT_TRUE(second);
        second->OnClickedTile();
        // Stops at the first frame with a flight, which lets the caller interrupt it near its
        // start.
        for (int i = 0; i < 120 && !InFlight(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(InFlight());
    }
};

TEST_F(MemoryMatchSceneTest, EveryMemoryMatchStoryOpensItsStartWindowAndGoesHomeWithoutItsCommands) {
    // Visits stories 2, 6, 10 and so on up to 38, ten in all; the next step, 42, is past the
    // limit.
    for (int story = 2; story <= 41; story += 4) {
        ASSERT_TRUE(Launch(story)) << "story " << story << ": the screen faded in before its start window";
        ASSERT_NE(Game(), nullptr) << "story " << story;
        ASSERT_NE(Game()->designData(), nullptr) << "story " << story;
        EXPECT_EQ(Game()->designData()->cards.size(), 20u) << "story " << story;
        EXPECT_TRUE(marivel::DeveloperConsole::HasCommand("StartLevel"));
        Window()->_goHomeButton->Press();
        Seconds(1.5);
        ASSERT_TRUE(BackOnTheMapAtThePopUp(story)) << "story " << story;
        // The command was present while the game was open, so its absence here shows that leaving
        // the scene removed it.
        EXPECT_FALSE(marivel::DeveloperConsole::HasCommand("StartLevel")) << "story " << story;
    }
}

TEST_F(MemoryMatchSceneTest, TwoTapsInOneFrameTurnOnlyTheFirstCard) {
    StartPlaying();
    const auto& cards = Game()->cards();
    ASSERT_GE(cards.size(), 2u);
    cards[0]->OnClickedTile();
    // No frame runs between the taps, so the first one has to close the board at once for this one
    // to be ignored.
    cards[1]->OnClickedTile();
    Seconds(0.5);
    EXPECT_EQ(Game()->flippedCount(), 1u);
    EXPECT_TRUE(cards[0]->isFlipped);
    EXPECT_FALSE(cards[1]->isFlipped);
    EXPECT_TRUE(Game()->isGameInputEnabled()) << "the board takes the second card now";
}

TEST_F(MemoryMatchSceneTest, ANewDealDuringAFlightLeavesNothingOfTheOldDeal) {
    StartPlaying();
    StartAFlight();
    Game()->StartLevel(1);
    // Long enough for a leftover callback of the old flight to show itself as a match, a flipped
    // card or a locked board in the checks below.
    Seconds(3);
    EXPECT_FALSE(InFlight());
    EXPECT_EQ(Game()->flippedCount(), 0u);
    EXPECT_EQ(Game()->matchesMade(), 0);
    EXPECT_TRUE(Game()->isGameInputEnabled());
    // StartLevel counts from zero and the dataset getter from one, so StartLevel(1) deals the
    // dataset of level 2.
    EXPECT_EQ(Game()->cards().size(), Game()->GetCardDesignDatasetForLevel(2).size());
    ASSERT_NE(Game()->cardDrawer(), nullptr);
    // The drawer must be rebuilt with the deal, one slot for each card, with none left from the
    // level before.
    EXPECT_EQ(Game()->cardDrawer()->slots().size(), Game()->cards().size());
    for (const auto& card : Game()->cards()) {
        ASSERT_TRUE(card);
        EXPECT_FALSE(card->isFlipped);
        EXPECT_FALSE(card->isBeingRemovedFromPlay);
    }
    // The new deal plays on: a pair of it matches and lands.
    StartAFlight();
    Seconds(4);
    EXPECT_FALSE(InFlight());
    // Exactly one match: the pair that was in flight when the old deal ended is not counted.
    EXPECT_EQ(Game()->matchesMade(), 1);
    EXPECT_TRUE(Game()->isGameInputEnabled());
}

TEST_F(MemoryMatchSceneTest, PlayAgainAfterTheEndingDealsLevelOneAfreshWithCheatModeKept) {
    StartPlaying();
    // Switched on once before the first level and not touched again, so the final checks show that
    // it survives each deal and the ending.
    Game()->ToggleCheatMode();
    for (int level = 0; level < 3; ++level) {
        Game()->StartLevel(level);
        WaitForInput();
        Game()->WinCurrentLevel();
        // The third level's window is the end window, after the ending (level back to 0).
        auto windowUp = [&] { return Window() && (level < 2 || Game()->level() == 0); };
        for (int i = 0; i < 1800 && !windowUp(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(windowUp()) << "no window after level " << level + 1;
        // The third window stays open when the loop ends, because its play button is the
        // play-again press made below.
        if (level < 2) {
            Window()->_playButton->Press();
            Seconds(1);
        }
    }
    Window()->_playButton->Press();
    WaitForInput();
    EXPECT_EQ(Game()->level(), 0);
    EXPECT_TRUE(Game()->isCheatModeEnabled());
    // Level 0 again matches the dataset numbered 1, so the replay deals the first level's card
    // count and not the third's.
    EXPECT_EQ(Game()->cards().size(), Game()->GetCardDesignDatasetForLevel(1).size());
    for (const auto& card : Game()->cards()) {
        ASSERT_TRUE(card && card->_backImage);
        EXPECT_EQ(card->_backImage->color, Card::CheatTint) << "a cheat-mode deal shows its faces";
    }
}

} // namespace

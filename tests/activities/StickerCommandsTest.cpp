/*
 * Checks that sticker edits made as commands can be undone and redone without losing a sticker's
 * identity, place or values. The commands act on a StickerDataManager and its records, while a
 * CommandManager keeps them in order and steps back and forth. The second half covers
 * StickerTouchCommit, which compares the end of a touch with the record and returns a group of
 * commands, or null when nothing worth recording changed. A group goes into the history as one
 * entry, so one undo takes back the whole touch. The model and the history are fresh in each test,
 * so ids start at 0.
 */
#include "activities/commands/CommandManager.h"
#include "activities/stickers/StickerTouchCommit.h"
#include "activities/stickers/commands/ChangeStickerSortOrder.h"
#include "activities/stickers/commands/CreateSticker.h"
#include "activities/stickers/commands/MirrorSticker.h"
#include "activities/stickers/commands/MoveSticker.h"
#include "activities/stickers/commands/RemoveSticker.h"
#include "activities/stickers/commands/ScaleSticker.h"
#include "tests/activities/StickerTestSupport.h"

#include <gtest/gtest.h>

using namespace marivel::stickers;
using namespace marivel::stickers::commands;
using activities_test::Orders;
using marivel::commands::CommandManager;

namespace {

class StickerCommandsTest : public ::testing::Test {
protected:
    StickerCommandsTest() : model(activities_test::FixtureSheet().stickers) {
        // The designs are picked by their position on the fixture sheet, so reordering that sheet
        // changes what these tests place.
        auto designs = model.GetStickerDesignDataset();
        boat = designs.at(0);
        sun = designs.at(1);
        sea = designs.at(2);
    }
    StickerDataPtr Create(const StickerDataManager::DesignPtr& design) {
        auto command = std::make_shared<CreateSticker>(model, design);
        history.AddAndRunCommand(command);
        return command->GetStickerData();
    }

    // Declared before the model, so it is built first and destroyed last and covers the model's
    // whole life.
    activities_test::SoundRecorder sounds;
    StickerDataManager model;
    CommandManager history;
    StickerDataManager::DesignPtr boat, sun, sea;
};

TEST_F(StickerCommandsTest, CreateUndoRedoKeepsTheIdAndANewCreationTakesTheNext) {
    auto a = Create(boat);
    history.Undo();
    EXPECT_TRUE(model.Stickers().empty());
    history.Redo();
    ASSERT_EQ(model.Stickers().size(), 1u);
    // This compares pointers: redo must put the same record back, not an equal copy, because later
    // commands in the history hold that pointer.
    EXPECT_EQ(model.Stickers()[0], a);
    EXPECT_EQ(a->id, 0);
    history.Undo();
    // The undone sticker had id 0. Handing it out again would let two records in the history share
    // an id.
    EXPECT_EQ(Create(sun)->id, 1) << "the undone creation's id is not given again";
}

TEST_F(StickerCommandsTest, DeleteThenUndoBringsTheStickerBackAsItWas) {
    auto a = Create(boat);
    auto b = Create(boat);
    auto c = Create(sun);
    // Position and scale are set on the record directly and add no history entry, so the single
    // undo below reverses just the removal.
    b->SetPosition({40.0f, -8.0f, 0.0f});
    b->SetScale(1.5f);
    history.AddAndRunCommand(std::make_shared<MirrorSticker>(b, true));
    history.AddAndRunCommand(std::make_shared<RemoveSticker>(model, b));
    // Taking b out of place 1 closes the gap, so c drops from 2 to 1. The undo pushes it up to 2
    // again.
    EXPECT_EQ(Orders({a, c}), (std::vector<int>{0, 1}));
    history.Undo();
    EXPECT_EQ(Orders({a, b, c}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(b->GetPosition(), (StickerPoint{40.0f, -8.0f, 0.0f}));
    EXPECT_FLOAT_EQ(b->scale, 1.5f);
    EXPECT_TRUE(b->isMirrored);
    EXPECT_EQ(model.GetStickerDataById(1), b);
    // The removal plays the sound and its undo adds none.
    EXPECT_EQ(sounds.Count("StickerDelete"), 1);
}

TEST_F(StickerCommandsTest, ChangesUndoAndRedoToTheirValues) {
    auto a = Create(boat);
    auto b = Create(sun);
    history.AddAndRunCommand(std::make_shared<MoveSticker>(a, StickerPoint{12.0f, 34.0f, 5.0f}));
    history.AddAndRunCommand(std::make_shared<ScaleSticker>(a, 1.75f));
    history.AddAndRunCommand(std::make_shared<ChangeStickerSortOrder>(model, a, 1));
    EXPECT_EQ(Orders({a, b}), (std::vector<int>{1, 0}));
    EXPECT_EQ(history.Commands().back()->ToString(), "ChangeStickerSortOrder 0: from 0 to 1");
    // The two creations are entries 0 and 1, so the move is entry 2. Its text shows the depth of 5
    // it was given, although the record stores 0.
    EXPECT_EQ(history.Commands()[2]->ToString(), "MoveSticker 0: from (0, 0, 0) to (12, 34, 5)");

    // Three undos reverse the order change, the scale and the move, in that sequence, and leave
    // the two creations standing.
    for (int i = 0; i < 3; ++i) {
        history.Undo();
    }
    EXPECT_EQ(a->GetPosition(), (StickerPoint{}));
    EXPECT_FLOAT_EQ(a->scale, 1.0f);
    EXPECT_EQ(Orders({a, b}), (std::vector<int>{0, 1}));
    for (int i = 0; i < 3; ++i) {
        history.Redo();
    }
    EXPECT_EQ(a->GetPosition(), (StickerPoint{12.0f, 34.0f, 0.0f}));
    EXPECT_FLOAT_EQ(a->scale, 1.75f);
    EXPECT_EQ(Orders({a, b}), (std::vector<int>{1, 0}));
}

TEST_F(StickerCommandsTest, MirrorThenUndoFlipsTwice) {
    auto a = Create(boat);
    history.AddAndRunCommand(std::make_shared<MirrorSticker>(a, !a->isMirrored));
    history.Undo();
    EXPECT_FALSE(a->isMirrored);
    // Running the command flips once and undoing it flips once more, each with its sound.
    EXPECT_EQ(sounds.Count("StickerFlip"), 2);
    // The command is built but not run. After the undo the sticker is unmirrored, so its text
    // starts from False.
    EXPECT_EQ(std::make_shared<MirrorSticker>(a, true)->ToString(), "MirrorSticker 0: from False to True");
}

// One end of a touch on the first of two stickers: where the picture ended up, its scale, its
// place among its siblings, and how many commands that should give.
struct TouchCase {
    const char* name;
    StickerPoint to;
    float scale;
    int siblingIndex;
    int commands; // 0: nothing recorded
};

// Adds WithParamInterface to the existing fixture, since TestWithParam would bring in a second
// testing::Test base.
class StickerTouchCommitTest : public StickerCommandsTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(StickerTouchCommitTest, RecordsOnlyChangesBeyondTheThresholds) {
    const TouchCase& t = GetParam();
    auto a = Create(boat); // at (0, 0), scale 1, order 0
    // A second sticker is needed so that sibling index 1 is a real place above the first one.
    Create(sun);
    const int before = history.Count();
    auto group = StickerTouchCommit::Build(model, a, {false, t.to, t.scale, t.siblingIndex});
    if (t.commands == 0) {
        EXPECT_EQ(group, nullptr);
        return;
    }
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(static_cast<int>(group->Commands().size()), t.commands);
    history.AddAndRunCommand(group);
    EXPECT_EQ(history.Count(), before + 1) << "one undo step";
}

// The limits are exclusive. (6, 8) is exactly 10 away and records nothing, while (6, 8.01) is
// about 10.008 away and records a move. A scale change of 0.05 is ignored and one of 0.06 is kept.
// The last case passes both limits and changes place, hence three commands.
INSTANTIATE_TEST_SUITE_P(Touches, StickerTouchCommitTest,
                         ::testing::Values(TouchCase{"NoChange", {0, 0, 0}, 1.0f, 0, 0},
                                           TouchCase{"ExactlyTen", {6, 8, 0}, 1.0f, 0, 0},
                                           TouchCase{"JustOverTen", {6, 8.01f, 0}, 1.0f, 0, 1},
                                           TouchCase{"ExactScaleStep", {0, 0, 0}, 1.05f, 0, 0},
                                           TouchCase{"ScaleBeyondStep", {0, 0, 0}, 1.06f, 0, 1},
                                           TouchCase{"LiftedToTop", {0, 0, 0}, 1.0f, 1, 1},
                                           TouchCase{"MovedScaledLifted", {50, 0, 0}, 2.0f, 1, 3}),
                         [](const ::testing::TestParamInfo<TouchCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique.
                             return std::string(info.param.name);
                         });

TEST_F(StickerCommandsTest, TouchOnTheTopStickerRecordsNothing) {
    Create(boat);
    auto top = Create(sun);
    // The sticker already has order 1, so sibling index 1 is no change, and the position and scale
    // are its own.
    EXPECT_EQ(StickerTouchCommit::Build(model, top, {false, {}, top->scale, 1}), nullptr);
}

TEST_F(StickerCommandsTest, DragOutOfTheDrawerIsOneStepThatUndoesAndRedoes) {
    // The drawer places the sticker in the model at once and the touch ends at the drop point.
    auto dragged = model.CreateStickerData(boat);
    // The leading true marks a drag out of the drawer. Build() takes the sticker out of the model
    // again, so that running the group is what places it and undo can remove it.
    auto group = StickerTouchCommit::Build(model, dragged, {true, {200, 100, 0}, dragged->scale, 0});
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(sounds.Count("StickerDelete"), 1) << "taken out at once";
    history.AddAndRunCommand(group);
    ASSERT_EQ(model.Stickers().size(), 1u);
    EXPECT_EQ(dragged->GetPosition(), (StickerPoint{200, 100, 0}));

    history.Undo();
    EXPECT_TRUE(model.Stickers().empty());
    // One sound came from Build() and one from the undo. Running the group adds no deletion.
    EXPECT_EQ(sounds.Count("StickerDelete"), 2);
    history.Redo();
    ASSERT_EQ(model.Stickers().size(), 1u);
    EXPECT_EQ(model.Stickers()[0]->id, 0);
    EXPECT_EQ(dragged->GetPosition(), (StickerPoint{200, 100, 0}));
}

TEST_F(StickerCommandsTest, TouchingABackgroundStickerRecordsAStepThatKeepsItAtTheBottom) {
    auto a = Create(boat);
    auto background = Create(sea);
    // Touching lifts the picture to the last sibling.
    auto group = StickerTouchCommit::Build(model, background, {false, {}, background->scale, 1});
    ASSERT_NE(group, nullptr);
    history.AddAndRunCommand(group);
    EXPECT_EQ(Orders({a, background}), (std::vector<int>{1, 0}));
}

} // namespace

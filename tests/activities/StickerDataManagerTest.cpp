/*
 * Checks the sticker model by itself, without pictures or commands: how records get ids and places
 * in the stack, which events and sounds changes cause, and how a scene is saved and restored. Ids
 * only grow, while sort orders are renumbered whenever a sticker comes, goes or moves. Background
 * stickers are the exception, as they share order 0 below the others. Restoring resolves designs
 * against the sheet given to the constructor, drops records whose design is not there, and repairs
 * orders and ids before later creations go on from the highest id.
 */
#include "activities/stickers/StickerDataManager.h"
#include "tests/activities/StickerTestSupport.h"

#include <gtest/gtest.h>

using namespace marivel::stickers;
using activities_test::Orders;

namespace {

class StickerDataManagerTest : public ::testing::Test {
protected:
    // The sheet's first four designs are named here by position. The tests depend on their traits:
    // the boat may be placed twice, the sun starts at scale 0.75, the sea is a background and the
    // last is locked.
    StickerDataManagerTest() : model(activities_test::FixtureSheet().stickers) {
        auto designs = model.GetStickerDesignDataset();
        boat = designs.at(0);
        sun = designs.at(1);
        sea = designs.at(2);
        locked = designs.at(3);
    }
    activities_test::SoundRecorder sounds;
    StickerDataManager model;
    StickerDataManager::DesignPtr boat, sun, sea, locked;
};

TEST_F(StickerDataManagerTest, SheetReadsWithItsDesignsInOrder) {
    auto sheet = activities_test::FixtureSheet();
    EXPECT_EQ(sheet.Problem(), "");
    EXPECT_EQ(sheet.background_images.at("left"), "StickerBackground7_Left");
    ASSERT_EQ(sheet.stickers.size(), 4u);
    EXPECT_EQ(sheet.stickers[2].GetGuid(), "Sticker7_Sea");
    EXPECT_TRUE(sheet.stickers[2].is_background_sticker);
    EXPECT_FLOAT_EQ(sheet.stickers[1].start_scale, 0.75f);

    // A second copy of the first design repeats its GUID, which the sheet must report.
    sheet.stickers.push_back(sheet.stickers[0]);
    EXPECT_NE(sheet.Problem().find("twice"), std::string::npos);
    // The repeated design is still in the list, so the missing image has to be reported even while
    // another problem exists.
    sheet.background_images.erase("right");
    EXPECT_NE(sheet.Problem().find("\"right\""), std::string::npos);
}

TEST_F(StickerDataManagerTest, NewStickersGetFreshIdsOnTopWithTheDesignsStartScale) {
    std::vector<StickerDataPtr> added;
    // Subscribed before the first creation, so that the count of three covers them all.
    model.EventAddStickerData.Subscribe([&](StickerDataPtr s) { added.push_back(s); });
    auto a = model.CreateStickerData(boat);
    auto b = model.CreateStickerData(sun);
    auto c = model.CreateStickerData(boat);
    EXPECT_EQ((std::vector<int>{a->id, b->id, c->id}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Orders({a, b, c}), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(b->scale, 0.75f);
    EXPECT_EQ(b->designDataGuid, "Sticker7_Sun");
    EXPECT_EQ(added.size(), 3u);

    // The sticker removed has the highest id, 2. Taking the highest id still present plus one
    // would give 2 again, so the counter has to be kept apart from the list.
    model.Remove(c->id);
    EXPECT_EQ(model.CreateStickerData(sun)->id, 3) << "a removed sticker's id is never given again";
}

TEST_F(StickerDataManagerTest, RemoveAndAddBackKeepTheStack) {
    auto a = model.CreateStickerData(boat);
    auto b = model.CreateStickerData(boat);
    auto c = model.CreateStickerData(sun);
    model.Remove(a->id);
    EXPECT_EQ(Orders({b, c}), (std::vector<int>{0, 1}));
    EXPECT_EQ(sounds.Count("StickerDelete"), 1);
    // The record returns to its old place 0 and not to the top, so b and c move up by one.
    model.Add(a);
    EXPECT_EQ(Orders({a, b, c}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a->id, 0);
    // An unknown id throws and is not ignored, so callers must pass the id of a placed sticker.
    EXPECT_THROW(model.Remove(42), std::out_of_range);
}

TEST_F(StickerDataManagerTest, ChangeSortOrderShiftsTheOthersAndBack) {
    auto a = model.CreateStickerData(boat);
    auto b = model.CreateStickerData(boat);
    auto c = model.CreateStickerData(sun);
    // Moving a from 0 to 2 shifts the stickers it passes down by one: b goes from 1 to 0 and c
    // from 2 to 1. The move back shifts them up again.
    model.ChangeSortOrderFor(a, 2);
    EXPECT_EQ(Orders({a, b, c}), (std::vector<int>{2, 0, 1}));
    model.ChangeSortOrderFor(a, 0);
    EXPECT_EQ(Orders({a, b, c}), (std::vector<int>{0, 1, 2}));
}

TEST_F(StickerDataManagerTest, BackgroundStickersStayAtTheBottom) {
    auto a = model.CreateStickerData(boat);
    auto b = model.CreateStickerData(sun);
    auto seaA = model.CreateStickerData(sea);
    // The sea is created last but enters at 0, which pushes the boat to 1 and the sun to 2.
    EXPECT_EQ(Orders({a, b, seaA}), (std::vector<int>{1, 2, 0}));
    auto seaB = model.CreateStickerData(sea);
    // The second background pushes the boat and the sun up once more but leaves the first one at
    // 0. Sort orders are therefore not unique once two backgrounds are placed.
    EXPECT_EQ(Orders({a, b, seaA, seaB}), (std::vector<int>{2, 3, 0, 0})) << "placed backgrounds stay at 0";

    int updates = 0;
    // Subscribed after the creations, so the counter sees just the refused move.
    seaA->EventUpdate.Subscribe([&] { ++updates; });
    model.ChangeSortOrderFor(seaA, 3);
    EXPECT_EQ(Orders({a, b, seaA, seaB}), (std::vector<int>{2, 3, 0, 0}));
    EXPECT_EQ(updates, 1) << "the sticker still raises its update";
}

TEST_F(StickerDataManagerTest, UsageLimitsFollowPlacedStickers) {
    // Unavailable although none is placed, so a locked design is refused before its usage count
    // matters.
    EXPECT_FALSE(model.IsStickerTypeStillAvailable(locked));
    auto first = model.CreateStickerData(boat);
    EXPECT_TRUE(model.IsStickerTypeStillAvailable(boat));
    // The second boat uses up the design's limit of two.
    model.CreateStickerData(boat);
    EXPECT_FALSE(model.IsStickerTypeStillAvailable(boat));
    EXPECT_EQ(model.GetDesignDataUsages(boat), 2);
    // Usage is counted from the stickers now placed, so removing one frees its slot at once.
    model.Remove(first->id);
    EXPECT_TRUE(model.IsStickerTypeStillAvailable(boat));
}

TEST_F(StickerDataManagerTest, SettersRaiseUpdatesAndMirroringPlaysItsSound) {
    auto a = model.CreateStickerData(boat);
    int updates = 0;
    a->EventUpdate.Subscribe([&] { ++updates; });
    a->SetPosition({3.0f, 4.0f, 9.0f});
    // Sets the value it already has, to show that the setter raises its update without comparing.
    a->SetScale(a->scale);
    a->SetIsMirrored(true);
    EXPECT_EQ(updates, 3) << "also when a value did not change";
    EXPECT_EQ(a->GetPosition(), (StickerPoint{3.0f, 4.0f, 0.0f})) << "the depth is dropped";
    EXPECT_EQ(sounds.Count("StickerFlip"), 1);
}

TEST_F(StickerDataManagerTest, EmptySceneSavesTheBareObject) {
    // A highest id of -1 stands for no sticker yet, so that the first one gets 0.
    EXPECT_EQ(model.Serialize(), "{\"_highestId\":-1,\"_stickerDataset\":[]}");
}

TEST_F(StickerDataManagerTest, RestoreRoundTripsTheFixtureByteForByte) {
    const std::string saved = activities_test::ReadFixture("StickerStoryTime7_Data.json");
    std::vector<StickerDataPtr> restored;
    model.EventDataUpdated.Subscribe([&](const std::vector<StickerDataPtr>& list) { restored = list; });
    auto result = model.Deserialize(saved);
    ASSERT_TRUE(result.ok) << result.error;
    // The text must match the fixture exactly, so changing the key order or the number format in
    // Serialize() breaks this test.
    EXPECT_EQ(model.Serialize(), saved);
    ASSERT_EQ(restored.size(), 3u);
    // A pointer comparison: the restored record must refer to the sheet's own design object.
    EXPECT_EQ(restored[1]->designData, boat) << "designs are resolved by image name";
    EXPECT_TRUE(restored[1]->isMirrored);
    EXPECT_EQ(model.GetStickerDataById(5), restored[2]);
    EXPECT_EQ(model.CreateStickerData(sun)->id, 6) << "ids go on after the saved highest";
}

TEST_F(StickerDataManagerTest, RestoreDropsStickersOfDesignsNoLongerOnTheSheet) {
    // The unknown key "extra" is accepted and does not come back when saving. The highest id stays
    // at 3, and the surviving sticker keeps its own id and values.
    auto result = model.Deserialize(
        R"({"_highestId":3,"extra":1,"_stickerDataset":[)"
        R"({"id":1,"sortOrder":1,"xPosition":5.0,"yPosition":6.0,"scale":2.0,"isMirrored":true,"designDataGuid":"Gone"},)"
        R"({"id":3,"sortOrder":0,"xPosition":7.0,"yPosition":8.0,"scale":0.5,"isMirrored":true,"designDataGuid":"Sticker7_Sun"}]})");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.droppedStickers, 1);
    EXPECT_EQ(model.Serialize(),
              R"({"_highestId":3,"_stickerDataset":[{"id":3,"sortOrder":0,"xPosition":7.0,"yPosition":8.0,)"
              R"("scale":0.5,"isMirrored":true,"designDataGuid":"Sticker7_Sun"}]})");
}

// Dropped stickers leave gaps in the stack; the survivors are numbered densely in their order, so
// a touch on the top one records no step below another.
TEST_F(StickerDataManagerTest, RestoreRenumbersTheSurvivorsDenselyWithBackgroundsAtTheBottom) {
    // The position, scale and mirror keys are left out on purpose, as missing values do not stop a
    // restore.
    auto result = model.Deserialize(R"({"_highestId":5,"_stickerDataset":[)"
                                    R"({"id":0,"sortOrder":3,"designDataGuid":"Sticker7_Boat"},)"
                                    R"({"id":1,"sortOrder":0,"designDataGuid":"Sticker7_Sea"},)"
                                    R"({"id":2,"sortOrder":1,"designDataGuid":"Gone"},)"
                                    R"({"id":3,"sortOrder":4,"designDataGuid":"Sticker7_Sun"},)"
                                    R"({"id":4,"sortOrder":2,"designDataGuid":"Gone"}]})");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.droppedStickers, 2);
    // The survivors are the boat at 3, the sea at 0 and the sun at 4, which become 1, 0 and 2. The
    // list itself stays in the order of the text, as nothing here has sorted it.
    EXPECT_EQ(Orders(model.Stickers()), (std::vector<int>{1, 0, 2}));
    auto top = model.GetStickerDataById(3);
    EXPECT_EQ(top->sortOrder, static_cast<int>(model.Stickers().size()) - 1)
        << "the top sticker's order is its place at the top of the layer";
}

TEST_F(StickerDataManagerTest, RestoreKeepsStickersWithRepeatedOrTooHighIds) {
    // The saved highest id, 0, is below the ids in use. The first sticker keeps 4, the second is
    // renumbered to 5, and the highest id is raised to 5 so that the next creation gets 6.
    auto result = model.Deserialize(R"({"_highestId":0,"_stickerDataset":[)"
                                    R"({"id":4,"sortOrder":0,"designDataGuid":"Sticker7_Boat"},)"
                                    R"({"id":4,"sortOrder":1,"designDataGuid":"Sticker7_Sun"}]})");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.renumberedStickers, 1);
    ASSERT_EQ(model.Stickers().size(), 2u);
    EXPECT_EQ(model.Stickers()[1]->id, 5);
    EXPECT_EQ(model.HighestId(), 5);
    EXPECT_EQ(model.CreateStickerData(boat)->id, 6);
}

TEST_F(StickerDataManagerTest, RestoreRefusesTextsOfAnotherShape) {
    for (const char* text :
         {"", "not json", "[1,2]", "{\"_stickerDataset\":\"x\"}", "{\"_highestId\":\"a\"}"}) {
        // The same model takes each text in turn, so the checks after the loop also show that a
        // refused restore leaves it empty with its counter untouched.
        auto result = model.Deserialize(text);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_FALSE(result.error.empty()) << text;
    }
    EXPECT_TRUE(model.Stickers().empty());
    EXPECT_EQ(model.HighestId(), -1);
    auto missingKeys = model.Deserialize("{}");
    EXPECT_TRUE(missingKeys.ok) << "missing keys leave the defaults";
}

} // namespace

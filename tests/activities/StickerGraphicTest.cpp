// The sticker pictures: following their records, the scale bounds while pinched, the glow, the
// tap rule and the layer's rebuild, driven by fingers on the virtual clock.
#include "activities/stickers/StickerGraphic.h"
#include "activities/stickers/StickerGraphicManager.h"
#include "engine/input/TouchSelectable.h"
#include "engine/ui/Image.h"
#include "tests/activities/StickerSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace marivel::stickers;
using activities_test::StickerSceneFixture;

// Connects a model to a picture manager and counts the manager's events. No command is run when a
// touch finishes, so a test can see what a gesture does to the picture alone, apart from the
// record.
class StickerGraphicTest : public StickerSceneFixture {
protected:
    void SetUp() override {
        StickerSceneFixture::SetUp();
        model_ = std::make_unique<StickerDataManager>(sheet_.stickers);
        // The manager keeps a raw pointer to the model, so the model is built first, and
        // TearDown() frees the manager first.
        manager_ = std::make_unique<StickerGraphicManager>(&layer_->transform(), model_.get());
        // These subscriptions are what makes pictures follow the model: without them a created
        // sticker would have no picture and a removed one would keep it.
        model_->EventAddStickerData.Subscribe([this](StickerDataPtr s) { manager_->CreateGraphic(s); });
        model_->EventRemoveStickerData.Subscribe([this](StickerDataPtr s) { manager_->Remove(s); });
        model_->EventDataUpdated.Subscribe(
            [this](std::vector<StickerDataPtr>& list) { manager_->OnDataSourceUpdated(list); });
        manager_->EventStickerGraphicTap.Subscribe([this](const StickerDataPtr&) { ++taps_; });
        manager_->EventStickerGraphicUpdate.Subscribe(
            [this](const StickerDataPtr&, StickerGraphic&) { ++finishes_; });
        manager_->EventStickerTouchEnd.Subscribe([this](StickerGraphic&) { ++touchEnds_; });
        boat_ = model_->GetStickerDesignDataset().at(0);
    }
    void TearDown() override {
        manager_.reset();
        model_.reset();
        StickerSceneFixture::TearDown();
    }
    // Creates a sticker in the model and returns the picture that the add event has made for it.
    StickerGraphic* Place(engine::Vec3 at, float scale = 1.0f, bool mirrored = false) {
        auto sticker = model_->CreateStickerData(boat_);
        // The fields are written directly, which raises no update and plays no flip sound.
        // SetScale() comes last because its update brings the picture in line with all of them.
        sticker->xPosition = at.x;
        sticker->yPosition = at.y;
        sticker->isMirrored = mirrored;
        sticker->SetScale(scale);
        return manager_->GetGraphicByData(sticker);
    }

    std::unique_ptr<StickerDataManager> model_;
    std::unique_ptr<StickerGraphicManager> manager_;
    StickerDataManager::DesignPtr boat_;
    int taps_ = 0, finishes_ = 0, touchEnds_ = 0;
};

// One scale to be shown: the record's stored value, its mirroring, an optional pinch, and the
// local scale expected on the picture.
struct ScaleCase {
    const char* name;
    float stored;
    bool mirrored;
    float pinchTo; // 0: no pinch
    engine::Vec3 shown;
};

class StickerGraphicScaleTest : public StickerGraphicTest, public testing::WithParamInterface<ScaleCase> {};

// The design's bounds are 0.5 to 2.
TEST_P(StickerGraphicScaleTest, TheShownScaleStaysWithinTheDesignsBounds) {
    // The size is held to the bounds and the mirroring is then the sign of x. A stored 5 shows as
    // 2, a stored 0.1 as 0.5, and a mirrored 5 as x -2 and y 2.
    const auto& c = GetParam();
    auto* graphic = Place({0, 0, 0}, c.stored, c.mirrored);
    Frames(1);
    if (c.pinchTo > 0) {
        // Spreading the fingers from 60 to 300 asks for five times the size, well past the upper
        // bound of 2. The final false keeps the fingers down, so the scale is read during the
        // pinch and not after it.
        Pinch(ScreenOf({0, 0, 0}), 60, c.pinchTo, false);
        ASSERT_TRUE(graphic->isTouched());
    }
    engine::Vec3 scale = graphic->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, c.shown.x);
    EXPECT_FLOAT_EQ(scale.y, c.shown.y);
    EXPECT_FLOAT_EQ(scale.z, 0);
    if (c.pinchTo > 0) {
        // Lifts the fingers at the same spread, so that none stays down when the test ends.
        ReleasePinch(ScreenOf({0, 0, 0}), c.pinchTo);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, StickerGraphicScaleTest,
                         testing::Values(ScaleCase{"stored_above", 5, false, 0, {2, 2, 0}},
                                         ScaleCase{"stored_below", 0.1f, false, 0, {0.5f, 0.5f, 0}},
                                         ScaleCase{"stored_mirrored", 5, true, 0, {-2, 2, 0}},
                                         ScaleCase{"pinched_above", 1, false, 300, {2, 2, 0}},
                                         ScaleCase{"pinched_mirrored", 1, true, 300, {-2, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickerGraphicTest, TheFirstTapSelectsAndTheSecondReportsATap) {
    auto* graphic = Place({100, 50, 0});
    Frames(1);
    Tap(ScreenOf({100, 50, 0}));
    EXPECT_TRUE(graphic->isGlowShowing());
    EXPECT_EQ(sounds_.Count("StickerSelect"), 1);
    EXPECT_EQ(taps_, 0) << "a tap on a picture whose touch count was 0 raises no tap";
    // The picture has one finished touch behind it now, so this tap is reported, while the first
    // one only selected it.
    Tap(ScreenOf({100, 50, 0}));
    EXPECT_EQ(taps_, 1);
    EXPECT_EQ(sounds_.Count("StickerSelect"), 1) << "selecting it again plays no second sound";
    EXPECT_EQ(graphic->touchesUp(), 2) << "and keeps the touch count";
    // This point lies away from the only picture, so the touch lands on nothing.
    Tap(ScreenOf({-400, -200, 0}));
    EXPECT_FALSE(graphic->isGlowShowing()) << "a touch on nothing deselects it";
}

TEST_F(StickerGraphicTest, ATouchWithoutMovementLiftsThePictureToTheTopAtOnce) {
    auto* lower = Place({0, 0, 0});
    Place({300, 0, 0});
    Frames(1);
    // The picture placed first starts at the bottom, so the index of 1 below can only come from
    // the press.
    ASSERT_EQ(lower->gameObject()->GetSiblingIndex(), 0);
    engine::PointerInput::PushDown(0, ScreenOf({0, 0, 0}));
    Frames(1);
    EXPECT_EQ(lower->gameObject()->GetSiblingIndex(), 1);
    engine::PointerInput::PushUp(0, ScreenOf({0, 0, 0}));
    Frames(1);
    // The release is reported as a finish even though the finger did not move. Deciding whether
    // anything is worth recording is left to the listener.
    EXPECT_EQ(finishes_, 1);
}

TEST_F(StickerGraphicTest, ADragMovesThePictureAndItsFinishIsReported) {
    auto* graphic = Place({0, 0, 0});
    Frames(1);
    Drag(ScreenOf({0, 0, 0}), ScreenOf({150, -60, 0}));
    // The drag is given in screen points converted from layer units, so the result is compared
    // within 2 units and not exactly.
    EXPECT_NEAR(graphic->transform().localPosition().x, 150, 2);
    EXPECT_NEAR(graphic->transform().localPosition().y, -60, 2);
    EXPECT_EQ(finishes_, 1);
    // The finish event hands over the moved picture, but nothing in this fixture turns it into a
    // command, so the record keeps its old position.
    EXPECT_EQ(model_->Stickers().at(0)->xPosition, 0) << "the record changes only through commands";
}

TEST_F(StickerGraphicTest, RemovalWhileTouchedEndsTheTouchWithoutAFinish) {
    Place({0, 0, 0});
    Frames(1);
    engine::PointerInput::PushDown(0, ScreenOf({0, 0, 0}));
    Frames(1);
    // Id 0 is the sticker just placed. Its picture is removed while the finger is still down, and
    // the release that follows must not reach it.
    model_->Remove(0);
    engine::PointerInput::PushUp(0, ScreenOf({0, 0, 0}));
    Frames(2);
    // Listeners still hear that the touch ended, exactly once. A finish would ask them to record a
    // change to a sticker that no longer exists.
    EXPECT_EQ(touchEnds_, 1);
    EXPECT_EQ(finishes_, 0);
    EXPECT_TRUE(manager_->graphics().empty());
}

TEST_F(StickerGraphicTest, ARestoreRebuildsTheLayerInSortOrder) {
    Place({0, 0, 0});
    Frames(1);
    model_->Dispose();
    model_ = std::make_unique<StickerDataManager>(sheet_.stickers);
    // The new model has no subscribers yet. The restore event is enough here, as it hands over the
    // whole list and the layer is built from that.
    model_->EventDataUpdated.Subscribe(
        [this](std::vector<StickerDataPtr>& list) { manager_->OnDataSourceUpdated(list); });
    auto result = model_->Deserialize(R"({"_highestId":2,"_stickerDataset":[)"
                                      R"({"id":0,"sortOrder":2,"designDataGuid":"Sticker7_Boat"},)"
                                      R"({"id":1,"sortOrder":0,"designDataGuid":"Sticker7_Sun"},)"
                                      R"({"id":2,"sortOrder":1,"designDataGuid":"Sticker7_Boat"}]})");
    ASSERT_TRUE(result.ok);
    Frames(1);
    std::vector<int> made;
    for (const auto& ref : manager_->graphics()) {
        made.push_back(ref->stickerDataId);
    }
    // Pictures are made from the lowest order to the highest: id 1 has order 0, id 2 has order 1
    // and id 0 has order 2.
    EXPECT_EQ(made, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(layer_->children().size(), 3u) << "the earlier picture is gone";
    std::vector<int> sorted;
    for (const auto& s : model_->Stickers()) {
        sorted.push_back(s->id);
    }
    // The event passes the list by non-const reference, so the manager's sorting reaches the model
    // itself, and other holders of the list see the new order.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 0})) << "the model's list is sorted in place";
    // The earlier picture had the same name, so this also shows that the one found is the restored
    // sticker, at the top of three.
    EXPECT_EQ(engine::GameObject::Find("Canvas/Stickers/Sticker 0")->GetSiblingIndex(), 2);
}

TEST_F(StickerGraphicTest, PicturesTakeTheSizeRuleAndAreNamedForScripts) {
    auto* graphic = Place({0, 0, 0});
    auto* rect = graphic->image->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 100 * StickerGraphic::ImagePixelSizeToSizeDeltaMultiplier);
    EXPECT_FLOAT_EQ(graphic->image->alphaHitTestMinimumThreshold, 0.5f);
    // The name ends in the sticker's id, 0 for the first one, so a picture can be found by its
    // path.
    EXPECT_EQ(engine::GameObject::Find("Canvas/Stickers/Sticker 0"), graphic->gameObject());
}

} // namespace

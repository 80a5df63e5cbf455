// The memory match's card turn and side drawer, built from the scene's own templates.
#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/CardDrawer.h"
#include "activities/memorymatch/MemoryMatchTemplates.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/activities/ActivityTestScene.h"

#include <cmath>

using marivel::PrefabCacher;
using marivel::memorymatch::Card;
using marivel::memorymatch::CardDrawer;
using marivel::memorymatch::MemoryMatchTemplates;

namespace {

class MemoryCardAndDrawerTest : public activity_testing::ActivitySceneFixture {
protected:
    void SetUp() override {
        ActivitySceneFixture::SetUp();
        // The scene template carries the table of the memory match's piece templates.
        auto scene = engine::ResourceStore::Shared().LoadTemplate("memorymatch/StoryMemoryMatch");
        // A fatal failure here keeps the test body from running, so no test asks for a card
        // without the template table.
        ASSERT_TRUE(scene && scene->Instantiate());
    }
    Card* NewCard() { return PrefabCacher::CreateInstance<Card>(MemoryMatchTemplates::Card); }
};

TEST_F(MemoryCardAndDrawerTest, TiltsAreWholeDegreesFromMinusTwelveToEleven) {
    // A fixed seed repeats the same draws on each run. The 400 cards are spread over 24 possible
    // whole values, so seeing both ends does not depend on luck that changes between runs.
    engine::Random::SetSeed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 400; ++i) {
        Card* card = NewCard();
        ASSERT_NE(card, nullptr);
        float tilt = card->tilt();
        EXPECT_EQ(tilt, std::round(tilt));
        EXPECT_GE(tilt, -12.0f);
        EXPECT_LE(tilt, 11.0f);
        sawLow = sawLow || tilt == -12.0f;
        sawHigh = sawHigh || tilt == 11.0f;
        EXPECT_EQ(card->flippedRotation.y, 180.0f);
        engine::Destroy(card->gameObject());
    }
    // The bounds alone would also pass for a narrower range; reaching both -12 and 11 shows that
    // the range is used in full.
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST_F(MemoryCardAndDrawerTest, TurnShowsTheFaceWithTheSameVisibleTiltAndATapOnAFaceUpCardDoesNothing) {
    Card* card = NewCard();
    ASSERT_NE(card, nullptr);
    int clicks = 0;
    card->EventClicked.Subscribe([&](Card&) { ++clicks; });
    // The handler only counts, so this tap reports the click and the turn is started separately
    // below.
    card->OnClickedTile();
    EXPECT_EQ(clicks, 1);

    bool ended = false;
    card->StartRoutine(card->Flip([&] { ended = true; }));
    RunFrames(2);
    // The flag is checked early in the turn, before the full duration has been run and the end
    // callback is required.
    EXPECT_TRUE(card->isFlipped);
    RunSeconds(Card::FlipAnimationDuration + 0.05);
    ASSERT_TRUE(ended);
    EXPECT_EQ(card->_frontImage->color.a, 1.0f);
    // The turn is applied to the graphics container, so the rotation is read there and not from
    // the card's own transform.
    auto& graphics = card->_graphicsContainer->transform();
    EXPECT_EQ(graphics.localEulerAngles(), card->flippedRotation);
    // Seen from the front, the face-up card's up axis leans exactly as the face-down one did.
    engine::Vec3 up =
        engine::Quaternion::FromEuler(graphics.localEulerAngles()).ToMatrix().TransformVector({0, 1, 0});
    engine::Vec3 upBefore =
        engine::Quaternion::FromEuler(card->originalRotation).ToMatrix().TransformVector({0, 1, 0});
    // A half turn about y negates x: a lean with x at 0.17 would show as -0.17 unless the tilt
    // made up for it. The small tolerance absorbs rounding in the rotation maths.
    EXPECT_NEAR(up.x, upBefore.x, 1e-5f);
    EXPECT_NEAR(up.y, upBefore.y, 1e-5f);

    card->OnClickedTile();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MemoryCardAndDrawerTest, DrawerSlidesByItsPivotAndAHideDuringAnOpeningStartsWhereItIs) {
    CardDrawer* drawer = CardDrawer::Create(nullptr);
    ASSERT_NE(drawer, nullptr);
    auto* panel = drawer->_rectTransform.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(drawer->isShowing());
    EXPECT_EQ(panel->pivot().x, drawer->pivotXWhenHidden);

    drawer->HideDrawer(); // shut already: nothing slides
    EXPECT_EQ(drawer->currentAnimation(), nullptr);

    auto first = drawer->ShowDrawer();
    // The extra 0.05 seconds carries the clock past the end, so the exact comparison sees the
    // final pivot and not the last step before it.
    RunSeconds(CardDrawer::ShowDuration + 0.05);
    EXPECT_EQ(panel->pivot().x, drawer->pivotXWhenShowing);
    auto second = drawer->ShowDrawer(); // open already: it slides again
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->IsActive());
    RunSeconds(CardDrawer::ShowDuration + 0.05);

    drawer->HideDrawer();
    RunSeconds(CardDrawer::HideDuration + 0.05);
    // The drawer must be fully shut here, or the partial opening below would not start from a
    // known place.
    ASSERT_EQ(panel->pivot().x, drawer->pivotXWhenHidden);
    drawer->ShowDrawer();
    RunFrames(6); // part of the way open
    float reached = panel->pivot().x;
    // The strict bounds prove that six frames stop the slide between its ends; otherwise the hide
    // below would not be interrupting anything. They also show that the hidden pivot is the
    // smaller value.
    EXPECT_GT(reached, drawer->pivotXWhenHidden);
    EXPECT_LT(reached, drawer->pivotXWhenShowing);
    drawer->HideDrawer();
    RunFrames(1);
    // The hide took over from where the opening stopped and heads back.
    EXPECT_LE(panel->pivot().x, reached);
    // A hide that jumped straight to its end would fail here, after a single frame.
    EXPECT_GT(panel->pivot().x, drawer->pivotXWhenHidden);
    RunSeconds(CardDrawer::HideDuration + 0.05);
    // Ending exactly at the hidden pivot also shows that the interrupted opening no longer pulls
    // the panel back.
    EXPECT_EQ(panel->pivot().x, drawer->pivotXWhenHidden);
}

} // namespace

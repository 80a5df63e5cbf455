#include "SkeletonTestData.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "tests/engine/ui/GoldenPicture.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// The figure posed by "wave" at rest drawn on the software renderer, compared
// pixel for pixel with a committed picture. MARIVEL_UPDATE_GOLDENS=1 rewrites it.
class SkeletonGraphicTest : public ui_testing::UiFixture {
protected:
    SkeletonGraphic* Build() {
        auto* figure = Box("Figure", nullptr, {0, -40}, {10, 10});
        auto* skeleton = figure->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData(skeleton_testing::Figure());
        skeleton->SetAnimation(0, "wave", false);
        skeleton->timeScale = 0;
        return figure->AddComponent<SkeletonGraphic>();
    }
};

TEST_F(SkeletonGraphicTest, PosedFigureMatchesTheCommittedPicture) {
    Build();
    Frames(2);
    Picture shot = Shot();
    ui_testing::ExpectMatchesGolden(shot,
                                    std::string(MARIVEL_TEST_FIXTURES_DIR) + "/skeleton/figure_wave.png",
                                    std::string(MARIVEL_TEST_BINARY_DIR) + "/figure_wave_actual.png");
}

TEST_F(SkeletonGraphicTest, BoundsFollowThePose) {
    SkeletonGraphic* graphic = Build();
    Rect local = graphic->LocalBounds();
    // The torso spans x -20..20 and y -10..50 around the body bone at (0, 20).
    EXPECT_NEAR(local.x, -20.0f, 1e-3);
    EXPECT_NEAR(local.y, -10.0f, 1e-3);
    EXPECT_GT(local.height, 60.0f) << "and above it";
    EXPECT_GT(local.width, 40.0f) << "the raised arm reaches past the torso";
    EXPECT_FALSE(graphic->raycastTarget) << "a skeleton lets taps through by default";
}

} // namespace

/*
 * Checks how a canvas gets its scale from the screen size, first by fitting a reference resolution
 * to the screen and then by a fixed factor. The first test opens a screen for its case, sets up
 * the scaler, forces a canvas update and compares the scale, the canvas rect and a stretched
 * child. The canvas rect is in canvas units, so multiplied by the scale it must give back the
 * screen's pixels.
 */
#include "UiFixture.h"

#include <cmath>

using namespace engine;

namespace {

struct ScaleCase {
    const char* name;
    int width, height;
    float match;
    float expectedScale;
};

class CanvasScaling : public ui_testing::UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

// Reference 2048x1536 (the tablet), scaled with the screen.
TEST_P(CanvasScaling, ScalesTheReferenceResolutionToTheScreen) {
    const auto& c = GetParam();
    Open(c.width, c.height);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {2048, 1536};
    scaler->matchWidthOrHeight = c.match;
    auto* panel = GameObject::Create("Panel", canvasObject);
    RectOf(panel)->Stretch();
    // No frame runs in this test, so the scaler's settings must be applied here before the scale
    // and rects are read.
    Canvas::ForceUpdateCanvases();

    EXPECT_NEAR(canvas->EffectiveScale(), c.expectedScale, 1e-4);
    Rect canvasRect = RectOf(canvasObject)->rect();
    EXPECT_NEAR(canvasRect.width * c.expectedScale, c.width, 0.01);
    EXPECT_NEAR(canvasRect.height * c.expectedScale, c.height, 0.01);
    // A stretched child covers the screen exactly.
    Rect screen = RectOf(panel)->ScreenRect();
    EXPECT_NEAR(screen.x, 0, 0.01);
    EXPECT_NEAR(screen.y, 0, 0.01);
    EXPECT_NEAR(screen.width, c.width, 0.01);
    EXPECT_NEAR(screen.height, c.height, 0.01);
}

// Match 0 takes the width ratio and 1 the height ratio. In between they blend as powers, not as an
// average: halfway gives sqrt(1.1426 * 0.7031), about 0.896, where the mean would be 0.923. At the
// reference size both ratios are 1, so the match changes nothing.
INSTANTIATE_TEST_SUITE_P(TestSizes, CanvasScaling,
                         ::testing::Values(ScaleCase{"PhoneMatchWidth", 2340, 1080, 0, 2340.0f / 2048},
                                           ScaleCase{"PhoneMatchHeight", 2340, 1080, 1, 1080.0f / 1536},
                                           ScaleCase{"PhoneHalfway", 2340, 1080, 0.5f,
                                                     static_cast<float>(std::sqrt((2340.0 / 2048) *
                                                                                  (1080.0 / 1536)))},
                                           ScaleCase{"TabletAnyMatch", 2048, 1536, 0.3f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasScaling, ConstantPixelSizeUsesTheScaleFactor) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2;
    Canvas::ForceUpdateCanvases();
    // The 320x200 screen at 2 pixels per unit leaves 160x100 units.
    EXPECT_EQ(RectOf(canvasObject)->rect().size(), Vec2(160, 100));
}

} // namespace

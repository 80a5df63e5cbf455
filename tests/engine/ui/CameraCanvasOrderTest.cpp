/*
 * Checks by reading rendered pixels how canvases and sprites overlap. A test sets up coloured
 * canvases and red squares with chosen sorting orders, draws the scene into the fixture's target,
 * and looks at which colour is on top. FullCanvas and Square build the scene, and Centre draws it
 * and samples one pixel.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/engine/ui/SmallCanvasScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Each colour uses a single full channel, so a pixel names what drew it with an exact comparison.
const Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// Canvases drawn through the camera share the 2D world's order; overlay canvases stay on top.
class CameraCanvasOrderTest : public ui_testing::SmallCanvasScene<::testing::Test> {
protected:
    // The default size of 0 stretches the picture over the whole canvas: anchors at opposite
    // corners with no extra size. A positive width gives a picture of fixed size instead. Only x
    // is tested, so pass both components.
    static Canvas* FullCanvas(const char* name, RenderMode mode, int order, Rgba8 colour,
                              Vec2 size = {0, 0}) {
        auto* go = MakeCanvas(name, mode, order);
        auto* canvas = go->GetComponent<Canvas>();
        auto* child = GameObject::Create("Picture", go);
        auto* rect = child->AddComponent<RectTransform>();
        if (size.x > 0) {
            rect->setSizeDelta(size);
        } else {
            rect->setAnchorMin({0, 0});
            rect->setAnchorMax({1, 1});
            rect->setSizeDelta({0, 0});
        }
        child->AddComponent<Image>()->color =
            Color(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1);
        return canvas;
    }
    static SpriteRenderer* Square(int order) {
        auto* r = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
        r->SetPicture(Picture(20, 20, kRed), 10);
        r->sortingOrder = order;
        return r;
    }
    // Clears to black first, so a second call after a change of order shows only the new drawing.
    Rgba8 Centre() {
        target->Clear({0, 0, 0, 255});
        UiSystem::Render(*target);
        return target->ReadPixels().GetPixel(100, 50);
    }
};

// On equal orders the canvas wins, so a sprite needs at least 5 to show above a canvas at 4.
TEST_F(CameraCanvasOrderTest, ARendererOrderedAboveACameraCanvasDrawsOverIt) {
    FullCanvas("Page", RenderMode::ScreenSpaceCamera, 4, kBlue);
    auto* square = Square(5);
    EXPECT_EQ(Centre(), kRed);
    square->sortingOrder = 4;
    EXPECT_EQ(Centre(), kBlue) << "the same order draws under the canvas";
    square->sortingOrder = 3;
    EXPECT_EQ(Centre(), kBlue);
}

// The panel has the lowest order of the three and still covers the square. It is only 40 by 40,
// enough to cover the sampled pixel.
TEST_F(CameraCanvasOrderTest, OverlayCanvasesStayOnTopWhateverTheirOrder) {
    FullCanvas("Page", RenderMode::ScreenSpaceCamera, 4, kBlue);
    Square(5);
    FullCanvas("Panel", RenderMode::ScreenSpaceOverlay, -10, kGreen, {40, 40});
    EXPECT_EQ(Centre(), kGreen);
}

// The centre is x = 100, so the sprite lands around 150 and covers about 140 to 160. Sampling both
// places shows that it moved with its parent and left the centre blue.
TEST_F(CameraCanvasOrderTest, ARendererInsideACameraCanvasDrawsAtItsPlaceOnTheScreen) {
    Canvas* page = FullCanvas("Page", RenderMode::ScreenSpaceCamera, 4, kBlue);
    auto* spot = GameObject::Create("Spot", page->gameObject());
    spot->AddComponent<RectTransform>()->setAnchoredPosition({50, 0}); // 50 pixels right of the centre
    auto* r = GameObject::Create("Sparkle", spot)->AddComponent<SpriteRenderer>();
    r->SetPicture(Picture(20, 20, kRed), 1); // 20 x 20 pixels on the screen
    r->sortingOrder = 5;
    target->Clear({0, 0, 0, 255});
    UiSystem::Render(*target);
    auto pixels = target->ReadPixels();
    EXPECT_EQ(pixels.GetPixel(150, 50), kRed);
    EXPECT_EQ(pixels.GetPixel(100, 50), kBlue);
}

} // namespace

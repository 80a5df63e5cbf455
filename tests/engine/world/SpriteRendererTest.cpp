/*
 * Checks where sprites land on the target, which one covers another, and how tint, flip and a
 * missing sprite show. Each test places coloured squares in front of a camera looking at the
 * origin, and reads single pixels back from a software renderer. Every read draws the world again,
 * so a property changed between two reads shows in the second one without running an engine frame.
 */
#include "engine/world/SpriteRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/world/Camera.h"
#include "engine/world/SortingLayers.h"
#include "engine/world/WorldRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SpriteRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        target = Renderer::CreateSoftware(200, 100);
        ASSERT_TRUE(target);
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->orthographicSize = 5; // 10 pixels a unit on a 100-pixel-high target
    }
    // The layer list is set apart from the engine, so it is cleared here as well; otherwise the
    // names from the sorting test could reach the next test.
    void TearDown() override {
        Engine::Reset();
        SortingLayers::Set({});
    }
    SpriteRenderer* Square(const char* name, Rgba8 colour, Vec3 position, int order = 0) {
        auto* go = GameObject::Create(name);
        go->transform().setPosition(position);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetPicture(Picture(20, 20, colour), 10); // 2 x 2 units
        r->sortingOrder = order;
        return r;
    }
    // Clears to opaque black first, so a pixel no sprite covers compares equal to kBlack and
    // nothing stays from the previous read.
    Rgba8 At(int x, int y) {
        target->Clear({0, 0, 0, 255});
        WorldRenderer::Render(*target);
        return target->ReadPixels().GetPixel(x, y);
    }
    std::unique_ptr<Renderer> target;
};

const Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST_F(SpriteRendererTest, DrawsAtTheCameraMapping) {
    Square("Red", kRed, {3, 1, 0}); // centre at pixel (130, 40), 20 x 20 pixels
    EXPECT_EQ(At(130, 40), kRed);
    // The square covers x 120..139 and y 30..49. This point is just inside the top-left corner,
    // and the two below are just past the left and bottom edges.
    EXPECT_EQ(At(121, 31), kRed);
    EXPECT_EQ(At(118, 40), kBlack);
    EXPECT_EQ(At(130, 52), kBlack);
}

TEST_F(SpriteRendererTest, SortsByLayerThenOrderThenHierarchy) {
    SortingLayers::Set({"Back", "Default", "Front"});
    auto* red = Square("Red", kRed, {0, 0, 0}, 3);
    auto* blue = Square("Blue", kBlue, {0, 0, 0}, 1);
    EXPECT_EQ(At(100, 50), kRed) << "higher order in layer on top";
    blue->sortingLayerName = "Front";
    EXPECT_EQ(At(100, 50), kBlue) << "a higher layer beats any order";
    red->sortingLayerName = "Front";
    blue->sortingOrder = 3;
    EXPECT_EQ(At(100, 50), kBlue) << "equal keys: later in the hierarchy on top";
    // Red is still in Front, which is above Default, so it wins although both orders are 3.
    blue->sortingLayerName = "NoSuchLayer"; // draws in Default
    EXPECT_EQ(At(100, 50), kRed);
}

TEST_F(SpriteRendererTest, TintFlipAndMissingSpriteDrawNothingWrong) {
    auto* go = GameObject::Create("Half");
    auto* r = go->AddComponent<SpriteRenderer>();
    Picture pic(20, 20, kRed);
    for (int y = 0; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) {
            pic.SetPixel(x, y, kBlue); // right half blue
        }
    }
    r->SetPicture(pic, 10);
    // The origin is pixel (100, 50) and the sprite covers x 90..109, so 95 falls in its left half
    // and 105 in its right half.
    EXPECT_EQ(At(95, 50), kRed);
    EXPECT_EQ(At(105, 50), kBlue);
    r->flipX = true;
    EXPECT_EQ(At(95, 50), kBlue);
    EXPECT_EQ(At(105, 50), kRed);
    r->color = {1, 1, 1, 0};
    EXPECT_EQ(At(95, 50), kBlack);
    r->sprite = nullptr;
    EXPECT_EQ(At(100, 50), kBlack);
}

} // namespace

/*
 * Checks the mapping between screen pixels and world units, and which camera counts as the main
 * one. The round-trip test runs once at the phone size and once at the tablet size: it places a
 * camera off the origin, sends pixels to the world and back, then compares the drawing matrix with
 * the point mapping. The other test makes two cameras and changes tag and enabled state between
 * queries. Both begin and end with an engine reset, so no camera carries over.
 */
#include "engine/world/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ScreenCase {
    const char* name;
    Vec2 size;
};

class CameraRoundTrip : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_P(CameraRoundTrip, ScreenToWorldAndBack) {
    Vec2 size = GetParam().size;
    auto* go = GameObject::Create("Camera");
    go->transform().setPosition({3, -2, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5;

    // The centre is the camera's position, the top-left corner is (-halfWidth, +size) from it.
    Vec3 centre = cam->ScreenToWorld(size / 2, size);
    EXPECT_NEAR(centre.x, 3, 1e-4);
    EXPECT_NEAR(centre.y, -2, 1e-4);
    Vec3 topLeft = cam->ScreenToWorld({0, 0}, size);
    EXPECT_NEAR(topLeft.x, 3 - 5 * size.x / size.y, 1e-4);
    EXPECT_NEAR(topLeft.y, -2 + 5, 1e-4);
    // orthographicSize is half the view height, so 5 shows 10 world units from top to bottom and
    // one unit takes a tenth of the pixel height.
    EXPECT_NEAR(cam->PixelsPerUnit(size.y), size.y / 10, 1e-4);

    const Vec2 points[] = {{0, 0}, {size.x, size.y}, {17.5f, 903}, {size.x - 1, 1}, {1234, 56}};
    for (Vec2 p : points) {
        Vec2 back = cam->WorldToScreen(cam->ScreenToWorld(p, size), size);
        EXPECT_NEAR(back.x, p.x, 1e-2) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, 1e-2) << p.x << "," << p.y;
    }
    // The drawing matrix agrees with WorldToScreen.
    Vec3 w{4.25f, 1.5f, 0};
    Vec3 px = cam->WorldToPixels(size).TransformPoint(w);
    Vec2 s = cam->WorldToScreen(w, size);
    EXPECT_NEAR(px.x, s.x, 1e-2);
    EXPECT_NEAR(px.y, s.y, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraRoundTrip,
                         ::testing::Values(ScreenCase{"Phone", {Screen::kPhoneWidth, Screen::kPhoneHeight}},
                                           ScreenCase{"Tablet",
                                                      {Screen::kTabletWidth, Screen::kTabletHeight}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMain, TaggedCameraWinsElseLowestDepth) {
    Engine::Reset();
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    a->depth = 2;
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    b->depth = 1;
    EXPECT_EQ(Camera::main(), b);
    a->gameObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    // The tag stays on a, so this shows that a disabled camera is passed over even when tagged.
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    Engine::Reset();
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace

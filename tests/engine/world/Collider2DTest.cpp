/*
 * Checks which world points the box, circle and polygon colliders contain, and which collider a
 * point query returns when several overlap. The shape tests place one collider under a rotated,
 * scaled or nested transform and probe points just inside and just outside its expected edge. The
 * polygon is also built from a sprite's opaque pixels. The last test stacks equal boxes on one
 * spot, so that only sorting order, hierarchy and enabled state decide the result. The fixture
 * resets the engine around each test.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/PolygonCollider2D.h"
#include "engine/world/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Collider2DTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

struct PointCase {
    Vec2 point;
    bool inside;
};

TEST_F(Collider2DTest, RotatedBoxFollowsTheTransform) {
    auto* go = GameObject::Create("Box");
    go->transform().setPosition({10, 0, 0});
    go->transform().setLocalEulerAngles({0, 0, 45});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {2, 2};
    // A 2x2 square turned 45 degrees is a diamond reaching sqrt(2) along the axes.
    const PointCase cases[] = {
        {{10, 0}, true},        {{11.4f, 0}, true},    {{10, 1.4f}, true}, {{11.45f, 0}, false},
        {{10.9f, 0.9f}, false}, {{10.6f, 0.6f}, true}, {{9, 0}, true},     {{0, 0}, false},
    };
    // Inside means |dx| + |dy| is at most about 1.414, measured from (10, 0). So (10.9, 0.9) sums
    // to 1.8 and is outside, though an unrotated box would hold it, while (10.6, 0.6) sums to 1.2
    // and is inside.
    for (auto& c : cases) {
        EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST_F(Collider2DTest, CircleRadiusScalesWithTheLargerAxisAndParents) {
    auto* parent = GameObject::Create("Parent");
    parent->transform().setLocalScale({2, 2, 1});
    auto* go = GameObject::Create("Circle", parent);
    go->transform().setLocalPosition({1, 0, 0}); // world (2, 0)
    go->transform().setLocalScale({1, 1.5f, 1}); // world scale (2, 3)
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    circle->offset = {0, 0.5f}; // world (2, 1.5)
    // The world scale is (2, 3) and a circle stays a circle, so the larger axis counts: 0.5 * 3 =
    // 1.5. The points below probe its right edge at x = 3.5 and its bottom edge at y = 0.
    EXPECT_NEAR(circle->WorldRadius(), 1.5f, 1e-5);
    const PointCase cases[] = {{{2, 1.5f}, true},
                               {{3.45f, 1.5f}, true},
                               {{3.55f, 1.5f}, false},
                               {{2, 0.05f}, true},
                               {{2, -0.05f}, false}};
    for (auto& c : cases) {
        EXPECT_EQ(circle->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST_F(Collider2DTest, ConcavePolygonAndScaledTransform) {
    auto* go = GameObject::Create("L");
    go->transform().setLocalScale({2, 2, 1});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // An L: the square (0,0)-(2,2) without its top-right quarter; doubled by the scale.
    poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // In world units the L fills 0..4 on both axes except where x and y are both above 2. (3, 3)
    // lies in that notch: inside the bounding box, yet outside the polygon.
    const PointCase cases[] = {{{1, 1}, true},  {{3, 1}, true},     {{1, 3}, true},
                               {{3, 3}, false}, {{4.5f, 1}, false}, {{-0.5f, 1}, false}};
    for (auto& c : cases) {
        EXPECT_EQ(poly->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    // Keeps only (0, 0) and (2, 0), which enclose no area.
    poly->points.resize(2);
    EXPECT_FALSE(poly->OverlapPoint({1, 1})) << "fewer than three points contain nothing";
}

TEST_F(Collider2DTest, PolygonFromSpriteAlphaHull) {
    // 10x10 picture, opaque only in the block x 2..5, y 6..7 (top-down rows), pivot centre, 10 px a unit.
    Picture pic(10, 10);
    for (int y = 6; y <= 7; ++y) {
        for (int x = 2; x <= 5; ++x) {
            pic.SetPixel(x, y, {255, 0, 0, 255});
        }
    }
    pic.SetPixel(9, 0, {255, 0, 0, 10}); // below the threshold
    auto sprite = Sprite::FromPicture(pic, "block", {0.5f, 0.5f}, 10);
    auto* poly = GameObject::Create("P")->AddComponent<PolygonCollider2D>();
    poly->SetFromSprite(*sprite, 20);
    ASSERT_GE(poly->points.size(), 4u);
    // Pixels x 2..6 -> local -0.3..0.1; rows 6..7 from the top are 2..4 from the bottom -> -0.3..-0.1.
    EXPECT_TRUE(poly->OverlapPoint({-0.1f, -0.2f}));
    EXPECT_FALSE(poly->OverlapPoint({0.2f, -0.2f}));
    EXPECT_FALSE(poly->OverlapPoint({-0.1f, 0.0f}));
    // The faint pixel at column 9, row 0 covers local 0.4..0.5 on both axes, so this point is its
    // centre. Its alpha of 10 is under the threshold of 20 given to SetFromSprite.
    EXPECT_FALSE(poly->OverlapPoint({0.45f, 0.45f})) << "the faint pixel is not part of the outline";

    auto empty = Sprite::FromPicture(Picture(4, 4), "clear");
    EXPECT_TRUE(PolygonCollider2D::OutlineOf(*empty, 0).empty());
}

TEST_F(Collider2DTest, OverlapPointPicksTheTopMostBySortingThenHierarchy) {
    // Every object stays at the origin with a 2x2 box, so all of them contain (0, 0). The renderer
    // is there for its sorting keys and gets no sprite.
    auto make = [](const char* name, int order, const char* layer) {
        auto* go = GameObject::Create(name);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sortingOrder = order;
        r->sortingLayerName = layer;
        go->AddComponent<BoxCollider2D>()->size = {2, 2};
        return go;
    };
    auto* high = make("High", 5, "Default");
    auto* low = make("Low", 1, "Default"); // later in the hierarchy but lower in order
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), high);
    auto* same = make("SameOrderLater", 5, "Default");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), same);
    // The full list runs from top to bottom, so its first entry agrees with the single query
    // above.
    auto all = Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->gameObject(), high);
    EXPECT_EQ(all[2]->gameObject(), low);

    // Two ways to leave the query: one collider is disabled by itself, the other goes with its
    // inactive object. Only the lowest box remains.
    same->GetComponent<BoxCollider2D>()->setEnabled(false);
    high->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), low);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

} // namespace

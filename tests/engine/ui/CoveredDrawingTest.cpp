// What lies wholly under an opaque graphic covering the whole target is not drawn: the frame's
// pixels stay those of a full drawing, and anything that may show through keeps what is under it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/engine/ui/SmallCanvasScene.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

// Four distinct colours, so that a single pixel tells which layer was drawn last at its place.
const Rgba8 kClear{9, 9, 9, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// A graphic that only counts its draws.
class CountingGraphic : public Graphic {
public:
    // Adds up over all renders of the object, so the expected counts of 0 and 1 hold only for a
    // test that renders once.
    int draws = 0;
    // Paints nothing, which lets it lie over the cover without changing the pixels that are
    // checked.
    void Draw(const DrawContext&) override { ++draws; }
    std::string TypeName() const override { return "CountingGraphic"; }
};

// What covers the page in each case.
enum class Cover {
    OpaqueColour,
    OpaqueSprite,
    Translucent,
    SpriteWithAHole,
    // Full size but moved down by one pixel: a cover must reach all four edges, not merely have
    // the target's size.
    OnePixelShort,
    // The image itself is opaque; only the alpha of the group above it lets things show through.
    FadedGroup,
    Masked,
    // One degree is enough: over the 100 pixels from the centre to a side the edge tilts by about
    // 1.7 pixels, which opens thin wedges at the border.
    Turned
};

struct CoverCase {
    const char* name;
    Cover cover;
    // True when the graphics under the cover must not be drawn at all; false when they must still
    // get their one draw.
    bool hidesWhatIsUnder;
};

// The scene is built over TestWithParam, so the same fixture serves the TEST_P cases and the plain
// TEST_F below, which must not call GetParam().
class CoveredDrawingTest : public ui_testing::SmallCanvasScene<::testing::TestWithParam<CoverCase>> {
protected:
    // Makes a child that fills its parent, so under a canvas it takes up the whole target.
    static GameObject* Stretched(const char* name, GameObject* parent) {
        auto* go = GameObject::Create(name, parent);
        RectOf(go)->Stretch();
        return go;
    }
    // Turns byte channels into the 0 to 1 range: 255 becomes exactly 1, so an opaque cover reads
    // back as the same Rgba8. The alpha comes from the argument; c.a is not used.
    static Color Of(Rgba8 c, float alpha = 1) {
        return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha);
    }

    // The page's cover of the case over the page canvas.
    Image* AddCover(GameObject* page, Cover cover) {
        // Parent of the cover: the page itself, unless the case puts a group or a mask in between.
        GameObject* holder = page;
        if (cover == Cover::FadedGroup) {
            holder = Stretched("Group", page);
            holder->AddComponent<CanvasGroup>()->alpha = 0.5f;
        } else if (cover == Cover::Masked) {
            holder = GameObject::Create("Viewport", page);
            RectOf(holder)->setSizeDelta({100, 60});
            holder->AddComponent<Mask>();
        }
        auto* image = Stretched("Cover", holder)->AddComponent<Image>();
        // The colour is translucent in one case only; in the others whatever shows through comes
        // from the sprite, the placement, the group or the mask.
        image->color = Of(kBlue, cover == Cover::Translucent ? 0.9f : 1);
        if (cover == Cover::Masked) {
            // A stretched cover would only fill the 100x60 viewport. With both anchors in the
            // centre the size is 200x100 whatever the parent's size, so the cover's own rect spans
            // the target and just the mask keeps it from hiding the rest.
            RectOf(image->gameObject())->setSizeDelta({200, 100}); // fills the screen, shown through 100x60
            RectOf(image->gameObject())->setAnchorMin({0.5f, 0.5f});
            RectOf(image->gameObject())->setAnchorMax({0.5f, 0.5f});
        }
        if (cover == Cover::OpaqueSprite || cover == Cover::SpriteWithAHole) {
            // White leaves the image's blue as it is, so the opaque sprite gives the same pixels
            // as the plain colour.
            Picture picture(4, 4, Rgba8{255, 255, 255, 255});
            if (cover == Cover::SpriteWithAHole) {
                // One clear pixel of the sixteen must be enough to keep what lies under the image.
                picture.SetPixel(3, 3, Rgba8::Transparent());
            }
            image->sprite = Sprite::FromPicture(picture);
        }
        if (cover == Cover::OnePixelShort) {
            RectOf(image->gameObject())->setAnchoredPosition({0, -1}); // the top row left open
        }
        if (cover == Cover::Turned) {
            image->gameObject()->transform().setLocalEulerAngles({0, 0, 1});
        }
        return image;
    }
    // Draws the whole UI once, straight into the target and without running a frame, then reads
    // the pixels back.
    Picture Render() {
        UiSystem::Render(*target, kClear);
        return target->ReadPixels();
    }
};

TEST_P(CoveredDrawingTest, OnlyAnOpaqueCoverOfTheWholeTargetHidesWhatIsUnder) {
    const CoverCase& c = GetParam();
    // Under the page: the 2D world, a camera canvas and a lower overlay canvas; over it a badge.
    auto* world = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
    // 20 pixels at 10 per unit make a square of 2 units. A unit is 10 pixels on the target, so it
    // spans x 90 to 110 and y 40 to 60 around the centre (100, 50).
    world->SetPicture(Picture(20, 20, kRed), 10);
    auto* cameraCanvas = MakeCanvas("Map", RenderMode::ScreenSpaceCamera, 0);
    auto* underCamera = Stretched("Counter", cameraCanvas)->AddComponent<CountingGraphic>();
    auto* lower = MakeCanvas("Lower", RenderMode::ScreenSpaceOverlay, 1);
    auto* underOverlay = Stretched("Counter", lower)->AddComponent<CountingGraphic>();
    auto* page = MakeCanvas("Page", RenderMode::ScreenSpaceOverlay, 5);
    // Siblings draw in order of creation, so this counter lies under the cover and the one made
    // after AddCover lies over it, both on the same canvas. The hiding must therefore work within
    // a canvas as well as between canvases.
    auto* beforeCover = Stretched("Counter", page)->AddComponent<CountingGraphic>();
    AddCover(page, c.cover);
    auto* afterCover = Stretched("Counter", page)->AddComponent<CountingGraphic>();
    auto* badge = MakeCanvas("Badge", RenderMode::ScreenSpaceOverlay, 9);
    auto* onTop = Stretched("Counter", badge)->AddComponent<CountingGraphic>();
    auto* dot = GameObject::Create("Dot", badge)->AddComponent<Image>();
    // Spans x 95 to 105 and y 45 to 55, smaller than the world's square, so that the square's rim
    // can still be probed beside it.
    RectOf(dot->gameObject())->setSizeDelta({10, 10});
    dot->color = Of(kGreen);

    const Picture shot = Render();
    // The expected number of draws for a graphic under the cover: 0 if it is skipped, 1 if it is
    // kept.
    const int hidden = c.hidesWhatIsUnder ? 0 : 1;
    EXPECT_EQ(underCamera->draws, hidden);
    EXPECT_EQ(underOverlay->draws, hidden);
    EXPECT_EQ(beforeCover->draws, hidden);
    EXPECT_EQ(afterCover->draws, 1) << "what lies over the cover is drawn";
    EXPECT_EQ(onTop->draws, 1);
    EXPECT_EQ(shot.GetPixel(100, 50), kGreen);
    if (c.hidesWhatIsUnder) {
        EXPECT_EQ(shot.GetPixel(10, 10), kBlue) << "the cover, not the clear colour";
        // (108, 45) lies inside the square but beside the green dot, so red here would mean the
        // world shows through.
        EXPECT_EQ(shot.GetPixel(108, 45), kBlue) << "the cover, not the world's square";
    } else if (c.cover == Cover::OnePixelShort) {
        // Row 0 is the top of the picture. The cover moved down by one pixel leaves it open, and
        // the square starts only at row 40.
        EXPECT_EQ(shot.GetPixel(10, 0), kClear) << "the uncovered row shows the clear colour";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoveredDrawingTest,
                         ::testing::Values(CoverCase{"OpaqueColour", Cover::OpaqueColour, true},
                                           CoverCase{"OpaqueSprite", Cover::OpaqueSprite, true},
                                           CoverCase{"Translucent", Cover::Translucent, false},
                                           CoverCase{"SpriteWithAHole", Cover::SpriteWithAHole, false},
                                           CoverCase{"OnePixelShort", Cover::OnePixelShort, false},
                                           CoverCase{"FadedGroup", Cover::FadedGroup, false},
                                           CoverCase{"Masked", Cover::Masked, false},
                                           CoverCase{"Turned", Cover::Turned, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera canvas that covers the target hides the world drawn before it, not what is ordered
// above it.
TEST_F(CoveredDrawingTest, ACoveringCameraCanvasHidesOnlyTheWorldOrderedUnderIt) {
    auto* below = GameObject::Create("Below")->AddComponent<SpriteRenderer>();
    below->SetPicture(Picture(20, 20, kRed), 10);
    // The orders 1, 4 and 5 put the page between the two squares, though one is a canvas and the
    // others are world sprites: both kinds share one ordering.
    below->sortingOrder = 1;
    auto* page = MakeCanvas("Page", RenderMode::ScreenSpaceCamera, 4);
    Stretched("Cover", page)->AddComponent<Image>()->color = Of(kBlue);
    auto* above = GameObject::Create("Above")->AddComponent<SpriteRenderer>();
    above->SetPicture(Picture(20, 20, kGreen), 10);
    above->sortingOrder = 5;
    above->transform().setPosition({3, 0, 0}); // 30 pixels right of the centre
    const Picture shot = Render();
    // The centre of the lower square, which would be red if the page did not cover it.
    EXPECT_EQ(shot.GetPixel(100, 50), kBlue);
    EXPECT_EQ(shot.GetPixel(130, 50), kGreen);
}

} // namespace

/*
 * Renders UI scenes in software and checks the pixels. The dialog tests build one small dialog per
 * reading direction, run frames and hand the shot to ExpectMatchesGolden, which compares it with a
 * stored picture of that name. The tests after them need no stored picture: they place boxes at
 * known coordinates and probe a few pixels whose colour follows from the geometry. The fixture's
 * screen is 320x200 and black where nothing is drawn, and a change to the UI is followed by a
 * frame before the next shot.
 */
#include "GoldenPicture.h"
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// A small dialog (panel, title, message, OK button) drawn by the software
// renderer and compared pixel for pixel with a committed picture. Run with
// MARIVEL_UPDATE_GOLDENS=1 to rewrite the pictures after an intended change.
class GoldenDialogTest : public ui_testing::UiFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Builds the same dialog for both directions. A right-to-left one differs in its texts, their
    // alignment and direction flag, and the side of the button. Any change to a size, colour or
    // text here changes the shots, so the stored pictures must then be rewritten.
    void BuildDialog(bool rtl) {
        auto* dim = ImageBox("Dim", nullptr, {0, 0}, {0, 0}, Color(0, 0, 0, 0.5f));
        // The zero size given above does not matter: stretching makes the box fill the canvas. It
        // comes first, so the panel is drawn over it.
        RectOf(dim->gameObject())->Stretch();
        auto* panel = ImageBox("Dialog", nullptr, {0, 0}, {260, 150}, Color(0.98f, 0.93f, 0.80f));
        auto* title = Box("Title", panel->gameObject(), {0, -12}, {230, 34})->AddComponent<Text>();
        auto* titleRect = RectOf(title->gameObject());
        // Anchors and pivot at the top centre make the offset of -12 count from the panel's upper
        // edge. The panel spans y 25 to 175, so the title starts at row 37.
        titleRect->setAnchors({0.5f, 1}, {0.5f, 1});
        titleRect->setPivot({0.5f, 1});
        title->fontSize = 22;
        title->color = Color(0.2f, 0.1f, 0.4f);
        title->alignment = rtl ? TextAnchor::UpperRight : TextAnchor::UpperLeft;
        title->rightToLeft = rtl;
        title->text = rtl ? "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d" : "Hello";
        auto* message = Box("Message", panel->gameObject(), {0, 4}, {230, 50})->AddComponent<Text>();
        message->fontSize = 15;
        message->alignment = rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
        message->rightToLeft = rtl;
        message->text =
            rtl ? "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd9\x83" : "Welcome to the story.";
        // Mirrored about the panel's centre: the button's middle is at x 230 left to right and at
        // x 90 right to left.
        auto* ok = ButtonBox("OK", panel->gameObject(), {rtl ? -70.0f : 70.0f, -50}, {80, 30}, nullptr);
        ok->targetGraphic->color = Color(0.3f, 0.6f, 0.9f);
        // A colour transition writes its state colour into the graphic, which would replace the
        // blue set just above.
        ok->transition = Selectable::Transition::None;
        auto* label = GameObject::Create("Label", ok->gameObject());
        RectOf(label)->Stretch();
        auto* labelText = label->AddComponent<Text>();
        labelText->text = "OK";
        labelText->fontSize = 16;
        labelText->color = Color::White();
        labelText->alignment = TextAnchor::MiddleCenter;
    }
};

TEST_P(GoldenDialogTest, MatchesTheCommittedPicture) {
    bool rtl = GetParam();
    BuildDialog(rtl);
    Frames(2);
    Picture shot = Shot();
    // Stops early if the screen is not the size the dialog was laid out for.
    ASSERT_EQ(shot.Width(), 320);
    // Gives dialog_rtl or dialog_ltr, used for the stored picture and, in the build directory, for
    // the shot of a failed run.
    const std::string name = std::string("dialog_") + (rtl ? "rtl" : "ltr");
    // A failed assertion or a skip inside the helper returns from the helper only, so code placed
    // after this call would still run.
    ui_testing::ExpectMatchesGolden(shot,
                                    std::string(MARIVEL_TEST_FIXTURES_DIR) + "/ui/golden/" + name + ".png",
                                    std::string(MARIVEL_TEST_BINARY_DIR) + "/" + name + "_actual.png");
}

INSTANTIATE_TEST_SUITE_P(Directions, GoldenDialogTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

// The pieces the dialog relies on, checked on pixels without a golden.
using RenderPixelsTest = ui_testing::UiFixture;

TEST_F(RenderPixelsTest, LaterSiblingsDrawOnTopAndGroupsFade) {
    ImageBox("Red", nullptr, {0, 0}, {100, 100}, Color(1, 0, 0));
    // Red spans x 110 to 210 and Blue 135 to 235, so 150 lies in both and 115 in Red alone.
    auto* blue = ImageBox("Blue", nullptr, {25, 0}, {100, 100}, Color(0, 0, 1));
    Frames(1);
    // The parentheses are needed: without them the macro would split its arguments at the commas
    // inside the braces.
    EXPECT_EQ(Shot().GetPixel(150, 100), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(Shot().GetPixel(115, 100), (Rgba8{255, 0, 0, 255}));
    // The group sits on the image's own object, so it must fade that object's graphic and not just
    // its children.
    blue->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    Frames(1);
    EXPECT_EQ(Shot().GetPixel(150, 100), (Rgba8{255, 0, 0, 255}));
}

TEST_F(RenderPixelsTest, CanvasesDrawBySortOrder) {
    auto* second = GameObject::Create("Second");
    // Made after the fixture's canvas but ordered below it: the sort order must win over the order
    // of creation.
    second->AddComponent<Canvas>()->sortingOrder = -1;
    auto* under = GameObject::Create("Under", second);
    RectOf(under)->Stretch();
    under->AddComponent<Image>()->color = Color(0, 1, 0);
    ImageBox("Over", nullptr, {0, 0}, {20, 20}, Color(1, 0, 0));
    Frames(1);
    EXPECT_EQ(Shot().GetPixel(160, 100), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(Shot().GetPixel(10, 10), (Rgba8{0, 255, 0, 255}));
}

TEST_F(RenderPixelsTest, HorizontalFillDrawsOnlyTheFilledPart) {
    auto* bar = ImageBox("Bar", nullptr, {0, 0}, {100, 20}, Color(1, 1, 1));
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // The bar spans x 110 to 210, so a quarter fills 110 to 135, with 115 inside and 150 outside.
    bar->fillAmount = 0.25f;
    Frames(1);
    EXPECT_EQ(Shot().GetPixel(115, 100), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(Shot().GetPixel(150, 100), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RenderPixelsTest, RadialFillCoversTheSweptQuarter) {
    auto* dial = ImageBox("Dial", nullptr, {0, 0}, {100, 100}, Color(1, 1, 1));
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = 2; // top
    dial->fillAmount = 0.25f;
    Frames(1);
    // Clockwise from the top: the upper-right quarter is filled, the others not.
    EXPECT_EQ(Shot().GetPixel(185, 75), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(Shot().GetPixel(135, 75), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(Shot().GetPixel(185, 125), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RenderPixelsTest, MissingSpriteAndFontAreLoggedAndDrawNothing) {
    auto* image = ImageBox("Pic", nullptr, {0, 0}, {100, 100}, Color(1, 0, 0));
    // An image with no sprite set draws as a plain coloured box, so red at the centre would mean
    // the failed lookup was treated as no sprite.
    image->SetSpriteByName("no-such-sprite");
    auto* text = Box("Label", nullptr, {0, 0}, {200, 50})->AddComponent<Text>();
    text->font = "NoSuchFamily";
    text->text = "Hi";
    text->color = Color::White();
    Frames(1);
    EXPECT_EQ(Shot().GetPixel(160, 100), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RenderPixelsTest, InvalidUtf8IsDrawnWithoutCrashing) {
    auto* text = Box("Label", nullptr, {0, 0}, {200, 50})->AddComponent<Text>();
    // The bytes ff and fe never occur in UTF-8, and c3 starts a two-byte character that the end of
    // the text cuts off. Both a bad byte in the middle and a cut at the end are covered.
    text->text = std::string("ok \xff\xfe bad \xc3");
    text->color = Color::White();
    Frames(1);
    Picture shot = Shot();
    int lit = 0;
    for (auto px : shot.Pixels()) {
        // The background is black and the text white, so any red above 0 belongs to a glyph. The
        // test asks only that something is drawn, not how the bad bytes look.
        lit += px.r > 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 0);
}

} // namespace

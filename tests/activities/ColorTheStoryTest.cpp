// The colouring page on the app's scene flow with the sample content: its start, the finger
// rules, tools and colours, the view clamp, saving, restoring and leaving.
#include "accounts/UserDataManager.h"
#include "activities/ActivitySounds.h"
#include "activities/TopMenu.h"
#include "activities/coloring/ColorMenuItem.h"
#include "activities/coloring/ColorSelectionMenu.h"
#include "activities/coloring/ColorTheStoryController.h"
#include "activities/coloring/ColorTheStoryDataManager.h"
#include "activities/coloring/ColoringSaveFiles.h"
#include "activities/coloring/PaintbrushArea.h"
#include "activities/commands/CommandManager.h"
#include "core/windows/ConfirmationWindow.h"
#include "engine/core/Engine.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "tests/activities/MixupSceneFixture.h"
#include "tests/support/FakePhotoGallery.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>

using engine::Rgba8;
using marivel::coloring::ColorSelectionMenu;
using marivel::coloring::ColorTheStoryController;
using marivel::coloring::SelectedTool;

namespace {

// The page most tests use, 1024 x 768. File names with "ColorTheStory3" and index sums with 1024
// and 767 below depend on it, so they must change together with it.
constexpr int kStory = 3;

// Builds the colouring scene on the shared scene fixture and drives it as a player would, with
// pointer events at screen points worked out from picture pixels. Time moves only through Frames
// and Seconds in these tests, so each action needs one of them before its delayed effects can be
// checked.
class ColorTheStoryTest : public mixup_testing::MixupSceneFixture {
protected:
    void SetUp() override {
        MixupSceneFixture::SetUp();
        // Reset again in TearDown, before the base class tears down, so that profile state does
        // not carry over from one test to the next.
        marivel::UserDataManager::ResetForTests();
        // The scene is made from its template when the registered function runs. A failed
        // ASSERT_TRUE leaves just this lambda, not the test that launched the scene.
        engine::SceneManager::Register("ColorTheStory", [](engine::Scene&) {
            auto scene = engine::ResourceStore::Shared().LoadTemplate("coloring/ColorTheStory");
            ASSERT_TRUE(scene && scene->Instantiate());
        });
    }
    void TearDown() override {
        marivel::UserDataManager::ResetForTests();
        MixupSceneFixture::TearDown();
    }

    // Searches the live objects on every call. Tests that leave the page and launch it again must
    // call it anew instead of keeping the old pointer.
    static ColorTheStoryController* Page() {
        return engine::GameObject::FindObjectOfType<ColorTheStoryController>();
    }
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    // An empty name gives the profile folder itself, which the restore test uses to create it.
    std::filesystem::path ProfileFile(const std::string& name) const {
        return DataDir() / "LocalProfileData" / "Default" / name;
    }

    // Start window, play, and nothing to continue.
    void Play(int story = kStory) {
        // A failed ASSERT returns from Play alone; the calling test runs on.
        ASSERT_TRUE(Launch(story));
        ASSERT_NE(Window(), nullptr);
        Window()->_playButton->Press();
        Seconds(1); // the window closes
    }
    // The screen point of a picture pixel (x from the left, y from the bottom), at its centre.
    static engine::Vec2 ScreenOf(int x, int y) {
        // The layout has to be current before the corners are read, or the point would belong to
        // an earlier position of the page.
        engine::Canvas::ForceUpdateCanvases();
        auto* back = Page()->_pageBack.Get();
        auto corners = back->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
        const auto* page = Page()->dataManager();
        // The added half aims at the middle of the pixel, so a small rounding error cannot slip
        // into its neighbour. For x = 100 at a width of 1024, u is 100.5 / 1024, about 0.098. An x
        // outside the picture works as well: -10 gives a negative u, a point left of it.
        const float u = (x + 0.5f) / static_cast<float>(page->GetWidth());
        const float v = (y + 0.5f) / static_cast<float>(page->GetHeight());
        const float wx = corners[0].x + (corners[3].x - corners[0].x) * u;
        const float wy = corners[0].y + (corners[1].y - corners[0].y) * v;
        // Corner y counts from the bottom and pointer y from the top of the screen, hence the
        // flip.
        return {wx, static_cast<float>(engine::Screen::height()) - wy};
    }
    // Gives the down, each move and the lift a frame of their own, so the page handles them in
    // separate updates. There must be at least one point; the lift repeats the last one and adds
    // no movement.
    void Stroke(std::vector<engine::Vec2> points, int finger = 0) {
        engine::PointerInput::PushDown(finger, points.front());
        Frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            engine::PointerInput::PushMove(finger, points[i]);
            Frames(1);
        }
        engine::PointerInput::PushUp(finger, points.back());
        Frames(1);
    }
    void Tap(engine::Vec2 point) {
        // A single point makes a stroke without moves: down, one frame, up.
        Stroke({point});
        Frames(2);
    }
    // Counts exact matches, so pixels blended with another colour are left out.
    static int CountOf(const std::vector<Rgba8>& pixels, Rgba8 colour) {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
    }
    static engine::Picture ReadPng(const std::filesystem::path& path) {
        // Binary mode keeps the PNG bytes unaltered on every platform. A file that can't be opened
        // yields no bytes, so callers check the size or pixels of the decoded picture.
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        return engine::PngCodec::Decode(bytes).picture;
    }
};

TEST_F(ColorTheStoryTest, EachColouringStoryOpensItsStartWindow) {
    UseSampleContent();
    // Every fourth story is a colouring page: (39 - 3) / 4 + 1 = 10 launches. Story 39 is the one
    // with a picture 2048 wide.
    for (int story = 3; story <= 39; story += 4) {
        ASSERT_TRUE(Launch(story)) << story;
        ASSERT_NE(Page(), nullptr) << story;
        ASSERT_NE(Window(), nullptr) << story;
        EXPECT_EQ(Page()->palette().size(), 12u);
        EXPECT_EQ(Page()->selectedTool(), SelectedTool::Paintbrush);
        EXPECT_EQ(Page()->drawColor(), Page()->palette().front());
        EXPECT_EQ(Page()->dataManager()->GetWidth(), story == 39 ? 2048 : 1024);
        Window()->_goHomeButton->Press();
        // Leaving takes time, so the map is checked only after the scene change has had 1.5 s. The
        // next launch of the loop starts from there.
        Seconds(1.5);
        ASSERT_TRUE(BackOnTheMapAtThePopUp(story)) << story;
        EXPECT_FALSE(std::filesystem::exists(
            ProfileFile("ColorTheStory" + std::to_string(story) + "_Data_Paintbrush.png")))
            << "go-home on the start window saves nothing";
    }
}

TEST_F(ColorTheStoryTest, FingersOnTheUiOrBeforePlayNeitherPaintNorFill) {
    UseSampleContent();
    ASSERT_TRUE(Launch(kStory));
    // The start window's play tap lands over the page: it must not paint.
    Window()->_playButton->Press();
    Stroke({ScreenOf(100, 100), ScreenOf(140, 100)}); // before the play routine set play
    Seconds(1);
    auto* page = Page();
    ASSERT_TRUE(page->isPlaying());
    // Still 0 a second later, when play is on: the early stroke was dropped, not kept for later.
    EXPECT_EQ(page->commandManager()->Count(), 0);

    // A tap on undo with the brush: no border dot, no command.
    auto* undo = page->topMenu()->_undoButton.Get();
    // The history is empty, so the press itself changes nothing. Had the brush taken the tap too,
    // the count would be 1 and the draw colour would show in the paint layer.
    Tap(Centre(undo->gameObject()));
    EXPECT_EQ(page->commandManager()->Count(), 0);
    EXPECT_EQ(CountOf(page->dataManager()->GetPaintPixels(), page->drawColor()), 0);
    // A swatch tap changes the colour and paints nothing.
    Tap(Centre(Find("ColorTheStory/Canvas/Menu/ColorTheStoryColorSelectionMenu/Content/Swatches/Viewport/"
                    "Items/Color 3")));
    EXPECT_EQ(page->drawColor(), page->palette()[3]);
    EXPECT_EQ(page->commandManager()->Count(), 0);
    // No finger may stay registered after its lift, since a leftover one would make the next
    // single finger count as two and pause painting.
    EXPECT_EQ(page->touchCount(), 0);
}

TEST_F(ColorTheStoryTest, StrokesCommitAtTheLastLiftAndTwoFingersPause) {
    UseSampleContent();
    Play();
    auto* page = Page();
    // Three points but one lift, so the whole stroke is a single command.
    Stroke({ScreenOf(100, 400), ScreenOf(160, 400), ScreenOf(220, 400)});
    ASSERT_EQ(page->commandManager()->Count(), 1);
    // A copy, not a reference, so that the second stroke cannot change what the undo is compared
    // with.
    const auto afterOne = page->dataManager()->GetPaintPixels();
    EXPECT_GT(CountOf(afterOne, page->drawColor()), 0);

    // Two fingers: the first's down stamps its disc; nothing more while two are down; lifting
    // one of two commits nothing; the last lift commits.
    engine::PointerInput::PushDown(0, ScreenOf(300, 300));
    Frames(1);
    // Read from the brush area, because the disc is there while the finger is still down and no
    // command exists before the last lift.
    const int afterFirstDown = CountOf(page->_paintbrushArea->GetPaintedArea(), page->drawColor());
    engine::PointerInput::PushDown(1, ScreenOf(500, 300));
    Frames(1);
    // Both fingers travel 100 picture pixels, far enough to leave trails if painting were not
    // paused.
    engine::PointerInput::PushMove(0, ScreenOf(300, 200));
    engine::PointerInput::PushMove(1, ScreenOf(500, 200));
    Frames(2);
    EXPECT_EQ(CountOf(page->_paintbrushArea->GetPaintedArea(), page->drawColor()), afterFirstDown);
    engine::PointerInput::PushUp(1, ScreenOf(500, 200));
    Frames(1);
    EXPECT_EQ(page->commandManager()->Count(), 1) << "lifting one of two commits nothing";
    engine::PointerInput::PushUp(0, ScreenOf(300, 200));
    Frames(1);
    EXPECT_EQ(page->commandManager()->Count(), 2);

    page->commandManager()->Undo();
    // The paint is held in two places, the page's layer and the brush area. Undo must restore
    // both, or the undone disc would remain in one of them.
    EXPECT_EQ(page->dataManager()->GetPaintPixels(), afterOne);
    EXPECT_EQ(page->_paintbrushArea->GetPaintedArea(), afterOne);
}

TEST_F(ColorTheStoryTest, BucketFillsPaperOnlyInsideThePicture) {
    UseSampleContent();
    Play();
    auto* page = Page();
    page->OnSelectedPaintBucket();
    // Outside the picture (the white margin) and on a line: nothing.
    engine::Vec2 margin = ScreenOf(-10, 300);
    Tap(margin);
    EXPECT_EQ(page->commandManager()->Count(), 0);
    const auto& lines = page->dataManager()->GetLineArtPixels();
    int lineIndex = 0;
    // Finds the first line pixel, counting from the bottom-left. Paper has alpha 0, and the loop
    // needs a picture with at least one line to end.
    while (lines[static_cast<std::size_t>(lineIndex)].a == 0) {
        ++lineIndex;
    }
    // Turns the index back into column and row for a width of 1024: index 2050 would be x = 2, y =
    // 2.
    Tap(ScreenOf(lineIndex % 1024, lineIndex / 1024));
    EXPECT_EQ(page->commandManager()->Count(), 0);
    // The sky, twice with the same colour: both are steps.
    Tap(ScreenOf(300, 700));
    Tap(ScreenOf(300, 700));
    EXPECT_EQ(page->commandManager()->Count(), 2);
    // More than 10000 pixels shows that the fill spread through the sky. The second fill covers
    // the same area, so it does not raise this number.
    EXPECT_GT(CountOf(page->dataManager()->GetFloodFillPixels(), page->drawColor()), 10000);
}

TEST_F(ColorTheStoryTest, RepeatedColourAndToolArePlayedSilently) {
    UseSampleContent();
    Play();
    auto* page = Page();
    testing_support::LogCapture log;
    std::vector<std::string> played;
    marivel::ActivitySounds::SetPlayer([&](const std::string& name) { played.push_back(name); });
    // The first palette colour and the paintbrush are already chosen when the page starts, so
    // neither call changes anything.
    page->OnClickedColorOption(page->drawColor());
    page->OnSelectedPaintbrush();
    EXPECT_TRUE(played.empty());
    page->OnClickedColorOption(page->palette()[5]);
    page->OnSelectedPaintBucket();
    // One sound per real change, in the order of the calls.
    EXPECT_EQ(played, (std::vector<std::string>{"ChangeSelection", "Tool"}));
    EXPECT_EQ(page->colorSelectionMenu()->selected(), page->colorSelectionMenu()->items()[5].Get());
    // The player refers to the local vector, so it has to be removed before that vector goes out
    // of scope.
    marivel::ActivitySounds::SetPlayer(nullptr);
}

// One screen point and the pixel it must map to. Fractions below 0 or above 1 lie outside the
// picture, and clamp decides whether they are pulled to its edge.
struct TouchCase {
    const char* name;
    float u, v; // the screen point at this fraction of the picture, from its top-left corner
    bool clamp;
    int x, y; // the pixel, y from the bottom
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class ColorTheStoryTouchMapping : public ColorTheStoryTest,
                                  public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ColorTheStoryTouchMapping, MapsTheScreenToPicturePixels) {
    const TouchCase& c = GetParam();
    UseSampleContent();
    Play();
    engine::Canvas::ForceUpdateCanvases();
    auto corners = Page()->_pageBack->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    const float wx = corners[1].x + (corners[2].x - corners[1].x) * c.u;
    // v runs down from the top corner, opposite to the pixel's y. With v = 0.4993 and a height of
    // 768, y is (1 - 0.4993) * 768, about 384.5, so row 384.
    const float wy = corners[1].y + (corners[0].y - corners[1].y) * c.v;
    const engine::Vec2 screen{wx, static_cast<float>(engine::Screen::height()) - wy};
    const engine::Vec2 p = Page()->GetTouchPositionAt(screen, c.clamp);
    // trunc cuts toward zero, which matters for unclamped points on the left: -0.2505 * 1024 is
    // about -256.5 and gives -256, where floor would give -257. The interior fractions land near
    // the middle of a pixel, so small float errors do not change the result.
    EXPECT_EQ(static_cast<int>(std::trunc(p.x)), c.x);
    EXPECT_EQ(static_cast<int>(std::trunc(p.y)), c.y);
}

// The picture is 1024 x 768; a clamped point on the top or right edge reaches W or H, outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTheStoryTouchMapping,
    ::testing::Values(TouchCase{"Centre", 0.5005f, 0.4993f, true, 512, 384},
                      TouchCase{"TopLeftReachesH", -0.001f, -0.001f, true, 0, 768},
                      TouchCase{"BottomRightReachesW", 1.001f, 1.001f, true, 1024, 0},
                      TouchCase{"LeftOfThePictureClamped", -0.25f, 0.4993f, true, 0, 384},
                      TouchCase{"LeftOfThePictureUnclamped", -0.2505f, 0.4993f, false, -256, 384},
                      TouchCase{"BelowThePictureClamped", 0.2505f, 1.5f, true, 256, 0},
                      TouchCase{"AboveThePictureUnclamped", 0.2505f, -0.5007f, false, 256, 1152}),
    [](const auto& info) { return std::string(info.param.name); });

// A scale and position forced on the page container, and what the page must have made of them one
// frame later.
struct ClampCase {
    const char* name;
    float scale;
    engine::Vec2 position;
    float expectScale;
    engine::Vec2 expectPosition;
};

class ColorTheStoryViewClamp : public ColorTheStoryTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ColorTheStoryViewClamp, KeepsThePageInView) {
    const ClampCase& c = GetParam();
    UseSampleContent();
    Play();
    auto* page = Page();
    auto& t = page->_pageContainer->gameObject()->transform();
    t.setLocalScale({c.scale, c.scale, 1});
    // The z of 7 has to come back as 0, so the clamp must settle z as well as x and y.
    t.setLocalPosition({c.position.x, c.position.y, 7});
    // The correction happens in the page's own update, so a frame must pass before the values are
    // read.
    Frames(1);
    // Scale is held between 0.5 and 5: 0.2 is raised to 0.5 and 9 is lowered to 5.
    EXPECT_FLOAT_EQ(t.localScale().x, c.expectScale);
    // If the page fits both ways, it stops at the inside edge: at scale 0.5 it measures 552 x 424,
    // so x ends at 1170 - 276 = 894 and y at -(350 - 212) = -138. If it overflows both ways, its
    // edge may not come inside the work area: at scale 5, x ends at -(2760 - 1170) = -1590 and y
    // at 2120 - 350 = 1770. If it overflows one way only, the direction that fits is centred, so x
    // = 3000 becomes 0 at scale 1.
    EXPECT_NEAR(t.localPosition().x, c.expectPosition.x, 0.01);
    EXPECT_NEAR(t.localPosition().y, c.expectPosition.y, 0.01);
    EXPECT_EQ(t.localPosition().z, 0);
}

// The work area is 2340 x 700 units; the bounds are the page with its margin, 1104 x 848.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTheStoryViewClamp,
    ::testing::Values(
        // Small enough to fit both ways: stays wholly inside.
        ClampCase{"FitsAndStaysInside", 0.5f, {2000, -900}, 0.5f, {1170 - 276, -(350 - 212)}},
        ClampCase{"BelowTheLeastScale", 0.2f, {0, 0}, 0.5f, {0, 0}},
        // Wider than high: x fits, y overflows by 848 - 700 at scale 1 (half 74).
        ClampCase{"OverflowsOneWayCentresTheOther", 1.0f, {3000, 500}, 1.0f, {0, 74}},
        ClampCase{"AboveTheMostScale", 9.0f, {-99999, 99999}, 5.0f, {-(5 * 552 - 1170), 5 * 424 - 350}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorTheStoryTest, ExitWritesTwoTransparentPngsAndTheNextVisitAsks) {
    UseSampleContent();
    Play();
    Page()->topMenu()->_exitButton->Press();
    Seconds(1.5);
    ASSERT_TRUE(BackOnTheMapAtThePopUp(kStory));
    // Both layers are written although nothing was painted, so every one of the 1024 * 768 pixels
    // must be transparent.
    for (const char* layer : {"_Paintbrush.png", "_PaintBucket.png"}) {
        engine::Picture saved = ReadPng(ProfileFile("ColorTheStory3_Data" + std::string(layer)));
        ASSERT_EQ(saved.Width(), 1024) << layer;
        EXPECT_EQ(std::count(saved.Pixels().begin(), saved.Pixels().end(), Rgba8::Transparent()), 1024 * 768);
    }
    ASSERT_TRUE(Launch(kStory));
    // Unlike the first visit, this press leads to the prompt, and play waits for the answer.
    Window()->_playButton->Press();
    Frames(2);
    auto* prompt = engine::GameObject::FindObjectOfType<marivel::ConfirmationWindow>();
    ASSERT_NE(prompt, nullptr) << "a saved brush layer offers to continue";
    EXPECT_FALSE(Page()->isPlaying());
}

TEST_F(ColorTheStoryTest, ContinueRestoresBothLayersAndPlaysTheFillSound) {
    UseSampleContent();
    Play();
    auto* page = Page();
    // Marks both layers, a stroke on one and a fill on the other, so swapped or lost files would
    // show up.
    Stroke({ScreenOf(100, 400), ScreenOf(200, 420)});
    page->OnSelectedPaintBucket();
    Tap(ScreenOf(300, 700));
    // Copied before leaving, as the old page is not used again once the next launch has made a new
    // one.
    const auto paint = page->dataManager()->GetPaintPixels();
    const auto fill = page->dataManager()->GetFloodFillPixels();
    page->topMenu()->_exitButton->Press();
    Seconds(1.5);

    ASSERT_TRUE(Launch(kStory));
    Window()->_playButton->Press();
    Frames(2);
    std::vector<std::string> played;
    // Set after the play press, so only sounds from the answer onward are recorded.
    marivel::ActivitySounds::SetPlayer([&](const std::string& name) { played.push_back(name); });
    engine::GameObject::FindObjectOfType<marivel::ConfirmationWindow>()->OnClickedYesButton();
    Seconds(1);
    marivel::ActivitySounds::SetPlayer(nullptr);
    EXPECT_TRUE(Page()->isPlaying());
    EXPECT_EQ(Page()->dataManager()->GetPaintPixels(), paint);
    EXPECT_EQ(Page()->dataManager()->GetFloodFillPixels(), fill);
    EXPECT_EQ(Page()->_paintbrushArea->GetPaintedArea(), paint);
    // Exactly one fill sound, although two layers are restored.
    EXPECT_EQ(std::count(played.begin(), played.end(), "PaintFill"), 1);
}

// The state of the two saved files when the player chooses to continue. In each case at most one
// layer is unusable, and the other must still come back.
struct RestoreCase {
    const char* name;
    bool brushReadable;        // false: the brush file is not a picture (the prompt is still offered)
    const char* bucketContent; // "missing", "garbage", "othersize" or "good"
    const char* keptAside;     // the aside name of the unusable file, or ""
};

class ColorTheStoryRestore : public ColorTheStoryTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(ColorTheStoryRestore, EachLayerOnItsOwnAndPlayAlwaysBegins) {
    const RestoreCase& c = GetParam();
    UseSampleContent();
    // The direct file writes below create files but not folders, so the profile folder must exist
    // first.
    std::filesystem::create_directories(ProfileFile(""));
    engine::Picture brush(1024, 768);
    brush.SetPixel(5, 5, Rgba8{255, 0, 0, 255});
    ASSERT_TRUE(marivel::UserDataManager::SaveTexture("ColorTheStory3_Data_Paintbrush", brush));
    if (!c.brushReadable) {
        // Replaces the good file saved just above. It still exists under its name, so the prompt
        // appears, but it cannot be decoded.
        std::ofstream(ProfileFile("ColorTheStory3_Data_Paintbrush.png"), std::ios::trunc) << "\x89PNG broken";
    }
    const std::string bucket(c.bucketContent);
    // "missing" has no branch here: no bucket file is written, and so there is none to keep aside.
    if (bucket == "garbage") {
        std::ofstream(ProfileFile("ColorTheStory3_Data_PaintBucket.png")) << "not a picture";
    } else if (bucket == "othersize") {
        marivel::UserDataManager::SaveTexture("ColorTheStory3_Data_PaintBucket",
                                              engine::Picture(10, 10, Rgba8::Black()));
    } else if (bucket == "good") {
        marivel::UserDataManager::SaveTexture("ColorTheStory3_Data_PaintBucket",
                                              engine::Picture(1024, 768, Rgba8{0, 0, 255, 255}));
    }
    ASSERT_TRUE(Launch(kStory));
    Window()->_playButton->Press();
    Frames(2);
    engine::GameObject::FindObjectOfType<marivel::ConfirmationWindow>()->OnClickedYesButton();
    Seconds(1);
    auto* page = Page();
    ASSERT_TRUE(page->isPlaying());
    // SetPixel counted row 5 from the top, while these pixels start at the bottom: 767 - 5 = 762,
    // so the index is 5 + 762 * 1024 = 780293.
    EXPECT_EQ(page->dataManager()->GetPaintPixels()[5 + (767 - 5) * 1024],
              (c.brushReadable ? Rgba8{255, 0, 0, 255} : Rgba8::Transparent()))
        << "each layer comes back on its own";
    const Rgba8 expectedFill = bucket == "good" ? Rgba8{0, 0, 255, 255} : Rgba8::Transparent();
    // One pixel is enough, since the good bucket layer has a single colour throughout.
    EXPECT_EQ(page->dataManager()->GetFloodFillPixels()[0], expectedFill);
    // An empty name means that no aside file is expected in this case.
    if (*c.keptAside) {
        EXPECT_TRUE(std::filesystem::exists(ProfileFile(c.keptAside))) << "the unusable file is kept aside";
    }
    // The next save writes a fresh bucket file and leaves the aside copy alone.
    page->topMenu()->_exitButton->Press();
    Seconds(1.5);
    // The width of 1024 tells the new file from the 10 x 10 one of the other-size case, and
    // decoding it shows that the garbage has been replaced.
    EXPECT_EQ(ReadPng(ProfileFile("ColorTheStory3_Data_PaintBucket.png")).Width(), 1024);
    if (*c.keptAside) {
        EXPECT_TRUE(std::filesystem::exists(ProfileFile(c.keptAside)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorTheStoryRestore,
                         ::testing::Values(RestoreCase{"BucketMissing", true, "missing", ""},
                                           RestoreCase{"BucketUnreadable", true, "garbage",
                                                       "ColorTheStory3_Data_PaintBucket.unreadable.png"},
                                           RestoreCase{"BucketOtherSize", true, "othersize",
                                                       "ColorTheStory3_Data_PaintBucket.othersize.png"},
                                           RestoreCase{"BrushUnreadable", false, "good",
                                                       "ColorTheStory3_Data_Paintbrush.unreadable.png"},
                                           RestoreCase{"BothGood", true, "good", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorTheStoryTest, AutosaveOnlyAfterPlayAndThenEvenWithoutAChange) {
    UseSampleContent();
    ASSERT_TRUE(Launch(kStory));
    // Losing focus is what sets off the autosave. Before play it must leave no file, or the next
    // visit would offer to continue a page that was never begun.
    engine::Engine::SetFocused(false);
    EXPECT_FALSE(std::filesystem::exists(ProfileFile("ColorTheStory3_Data_Paintbrush.png")));
    // Focus is given back first, so that the next call is a real loss of focus again.
    engine::Engine::SetFocused(true);
    Window()->_playButton->Press();
    Frames(2);
    testing_support::LogCapture log;
    engine::Engine::SetFocused(false);
    EXPECT_TRUE(log.Contains("Autosaving to avoid lost progress."));
    EXPECT_TRUE(std::filesystem::exists(ProfileFile("ColorTheStory3_Data_Paintbrush.png")));
    EXPECT_TRUE(std::filesystem::exists(ProfileFile("ColorTheStory3_Data_PaintBucket.png")));
    EXPECT_FALSE(Page()->isChangedSinceLastSave());
    // With the file deleted, another save would make it reappear, so its absence afterwards shows
    // that the save was skipped.
    std::filesystem::remove(ProfileFile("ColorTheStory3_Data_Paintbrush.png"));
    engine::Engine::SetFocused(true);
    engine::Engine::SetFocused(false);
    EXPECT_FALSE(std::filesystem::exists(ProfileFile("ColorTheStory3_Data_Paintbrush.png")))
        << "nothing changed since the last save";
}

TEST_F(ColorTheStoryTest, SliderFadesAfterItsDisplayTime) {
    UseSampleContent();
    Play();
    ColorSelectionMenu* menu = Page()->colorSelectionMenu();
    auto* group = menu->_paintbrushSizeCanvasGroup.Get();
    menu->OnClickedPaintbrushButton();
    Seconds(2.0);
    menu->OnClickedPaintbrushButton(); // a second press restarts the display time
    // This is 4.4 s after the first press but 2.4 s after the second. With a display time of 2.5 s
    // the slider would be gone by now if the second press had not restarted it.
    Seconds(2.4);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(menu->_paintbrushSizeSlider->interactable());
    // 2.75 s after the second press the fade is under way, and the slider must already refuse
    // input although it may still be partly visible.
    Seconds(0.35);
    EXPECT_FALSE(menu->_paintbrushSizeSlider->interactable()) << "inert as the fade begins";
    // At 3.35 s the fade is over, so it may last 0.85 s at most.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    // Dragging keeps it up until the finger lifts; it fades 2.5 s later.
    menu->OnClickedPaintbrushButton();
    Seconds(0.6);
    menu->OnPaintbrushSizeSliderValueChanged(12.7f);
    // The fraction is dropped, not rounded: 12.7 gives 12.
    EXPECT_EQ(Page()->paintbrushSize(), 12);
    // Longer than the display time and the fade together, so only the unfinished drag can be
    // keeping the slider up.
    Seconds(4);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // The lift starts the display time afresh: still opaque after 2.4 s, gone after 3.1 s.
    menu->OnTouchEnd();
    Seconds(2.4);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(ColorTheStoryTest, DrawerToggleClosesFirstAndRepeatedColourPicksTheLaterSwatch) {
    UseSampleContent();
    Play();
    ColorSelectionMenu* menu = Page()->colorSelectionMenu();
    std::vector<std::string> played;
    marivel::ActivitySounds::SetPlayer([&](const std::string& name) { played.push_back(name); });
    // The drawer is open when the page starts, so the first toggle closes it and the second opens
    // it.
    menu->OnToggleClicked();
    menu->OnToggleClicked();
    marivel::ActivitySounds::SetPlayer(nullptr);
    EXPECT_EQ(played, (std::vector<std::string>{"DrawerClose", "DrawerOpen"}));

    // The first and third swatches share a colour, so selecting by colour has two candidates and
    // the later one must win.
    const std::vector<Rgba8> twice{{1, 2, 3, 255}, {9, 9, 9, 255}, {1, 2, 3, 255}};
    menu->Initialize(twice, 8);
    menu->SelectColor({1, 2, 3, 255});
    ASSERT_EQ(menu->items().size(), 3u);
    EXPECT_EQ(menu->selected(), menu->items()[2].Get());
    menu->SelectColor({9, 9, 9, 255});
    // The chosen swatch is enlarged to 1.25. The one chosen before must shrink back to 1, or two
    // would look selected.
    EXPECT_FLOAT_EQ(menu->items()[2]->gameObject()->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(menu->items()[1]->gameObject()->transform().localScale().x, 1.25f);
}

TEST_F(ColorTheStoryTest, EachDownloadExportsTheFramedPictureOnce) {
    UseSampleContent();
    Play();
    auto gallery = std::make_shared<testing_support::FakePhotoGallery>();
    // Receives the saved pictures in the test, and must be in place before the download is
    // pressed.
    engine::platform::PhotoGallery::Use(gallery);
    auto* page = Page();
    page->OnSelectedPaintBucket();
    Tap(ScreenOf(300, 700));
    page->topMenu()->_downloadButton->Press();
    Seconds(0.8);
    // Part of the export runs as a background job, so the files and the gallery are complete only
    // once the jobs are idle.
    engine::platform::BackgroundJobs::WaitUntilIdle();
    ASSERT_EQ(gallery->saved().size(), 1u);
    EXPECT_EQ(gallery->saved()[0].album, "Marivel");
    EXPECT_EQ(gallery->saved()[0].fileName, "ColoringStory.png");
    std::vector<std::filesystem::path> exported;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        // A 36-character stem tells the exported picture from other PNG files directly in the data
        // folder. The saved layers lie deeper and are not visited, as the iterator does not
        // descend.
        if (entry.path().extension() == ".png" && entry.path().stem().string().size() == 36) {
            exported.push_back(entry.path());
        }
    }
    ASSERT_EQ(exported.size(), 1u);
    // The page's frame of 10 and margin of 30 around 1024 x 768.
    engine::Picture picture = ReadPng(exported[0]);
    // 1024 + 2 * (10 + 30) = 1104, and in the same way 768 + 80 = 848.
    EXPECT_EQ(picture.Width(), 1104);
    EXPECT_EQ(picture.Height(), 848);
    // The white margin takes columns 0 to 29 and the black frame 30 to 39, so these two pixels sit
    // on either side of the border between them.
    EXPECT_EQ(picture.GetPixel(29, 400), Rgba8::White());
    EXPECT_EQ(picture.GetPixel(30, 400), Rgba8::Black());
    // The tapped pixel (300, 700) is shifted by margin and frame, 40 in all, and its y is turned
    // to count from the top: x = 340, y = 40 + 67 = 107.
    EXPECT_EQ(picture.GetPixel(40 + 300, 40 + 767 - 700), page->drawColor()) << "the filled sky";
    EXPECT_NEAR(page->_pageContainer->gameObject()->transform().localPosition().x, 0, 0.01)
        << "the view stays framed";
    // Takes the test's gallery out again so that later tests do not save into it.
    engine::platform::PhotoGallery::Use(nullptr);
}

} // namespace

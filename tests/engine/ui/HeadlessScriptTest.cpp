/*
 * Tests the script language that drives the program without a user: first the parser, with its
 * results and error texts, then the player on a real canvas. The player works in rounds:
 * BeforeFrame feeds the input for the coming frame, the frame runs, and AfterFrame moves the
 * script's clock on by a fixed step. Waits and drags are timed by that clock, so the frame counts
 * in these tests are exact: at 1/60 second a frame, half a second is 30 frames. A command that
 * fails is logged with its line and counted, and the script goes on.
 */
#include "UiFixture.h"

#include "engine/platform/HeadlessScript.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/render/PngCodec.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <functional>

using namespace engine;
using engine::platform::HeadlessScript;

namespace {

TEST(HeadlessScriptParse, ReadsEveryCommandAndSkipsComments) {
    auto r = HeadlessScript::Parse("# start\n"
                                   "wait-frames 10\n"
                                   "\n"
                                   "wait-seconds 0.5\r\n"
                                   "tap 100 200\n"
                                   "tap-object Canvas/Dialog/OK\n"
                                   "drag 1 2 3 4 0.25\n"
                                   "type hello world\n"
                                   "key Return\n"
                                   "screenshot out.png");
    ASSERT_TRUE(r.Ok()) << r.error();
    // Ten lines less the comment and the blank one.
    ASSERT_EQ(r.value().size(), 8u);
    EXPECT_EQ(r.value()[0].kind, HeadlessScript::Kind::WaitFrames);
    // Lines count from 1 and include comments and blanks, so that a message points at the line
    // seen in an editor.
    EXPECT_EQ(r.value()[0].line, 2);
    // This line ends in a carriage return and a line feed; the carriage return must not spoil the
    // number.
    EXPECT_EQ(r.value()[1].numbers, std::vector<double>{0.5});
    EXPECT_EQ(r.value()[2].numbers, (std::vector<double>{100, 200}));
    EXPECT_EQ(r.value()[3].text, "Canvas/Dialog/OK");
    EXPECT_EQ(r.value()[4].numbers, (std::vector<double>{1, 2, 3, 4, 0.25}));
    // The rest of the line is one text, blanks included.
    EXPECT_EQ(r.value()[5].text, "hello world");
    EXPECT_EQ(r.value()[6].text, "Return");
    EXPECT_EQ(r.value()[7].kind, HeadlessScript::Kind::Screenshot);
    // The last line has no line feed and must still be read.
    EXPECT_EQ(r.value()[7].line, 10);
}

// A script with one faulty line and the whole message expected for it, compared word for word.
struct BadLine {
    const char* script;
    const char* error;
};

// Needs no canvas, as parsing touches neither screen nor input.
class HeadlessScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(HeadlessScriptErrors, NameTheLine) {
    auto r = HeadlessScript::Parse(GetParam().script);
    EXPECT_FALSE(r.Ok()) << "a failed parse holds no commands";
    EXPECT_EQ(r.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessScriptErrors,
    ::testing::Values(
        BadLine{"wait-frames 1\njump 3", "line 2: unknown command \"jump\""},
        BadLine{"tap 100", "line 1: expected tap X Y"},
        BadLine{"# c\ntap 1 two", "line 2: \"two\" is not a number, expected tap X Y"},
        BadLine{"wait-frames 1.5", "line 1: arguments must be non-negative and the frame count whole, "
                                   "expected wait-frames N"},
        BadLine{"wait-seconds -1", "line 1: arguments must be non-negative, expected wait-seconds S"},
        BadLine{"key Hyper", "line 1: unknown key \"Hyper\""},
        BadLine{"screenshot", "line 1: missing argument, expected screenshot FILE"},
        BadLine{"drag-object A 0.5", "line 1: expected drag-object FROM TO SECONDS [HOLD]"},
        BadLine{"drag-object \"Table/Card 0\" B -1",
                "line 1: \"-1\" is not a non-negative number, expected drag-object FROM TO SECONDS [HOLD]"},
        BadLine{"drag-object \"Table/Card 0 B 1", "line 1: expected drag-object FROM TO SECONDS [HOLD]"},
        BadLine{"wait-log 5", "line 1: expected wait-log SECONDS TEXT"},
        BadLine{"wait-log 0 Page 1",
                "line 1: \"0\" is not a positive number, expected wait-log SECONDS TEXT"},
        BadLine{"wait-log Page 1",
                "line 1: \"Page\" is not a positive number, expected wait-log SECONDS TEXT"},
        BadLine{"wait-object 5", "line 1: expected wait-object SECONDS PATH"},
        BadLine{"wait-object -2 Canvas/Dialog",
                "line 1: \"-2\" is not a positive number, expected wait-object SECONDS PATH"}));

// Paths with blanks in quotation marks; the hold is optional.
TEST(HeadlessScriptParse, DragObjectTakesTwoPathsTheTimeAndAnOptionalHold) {
    auto r = HeadlessScript::Parse("drag-object \"Table/Card 0\" Drawer/Slot1 0.5 0.3\ndrag-object A B 1\n");
    ASSERT_TRUE(r.Ok()) << r.error();
    ASSERT_EQ(r.value().size(), 2u);
    EXPECT_EQ(r.value()[0].kind, HeadlessScript::Kind::DragObject);
    EXPECT_EQ(r.value()[0].text, "Table/Card 0");
    // The second path has its own field; text holds the first, without its quotation marks.
    EXPECT_EQ(r.value()[0].target, "Drawer/Slot1");
    EXPECT_EQ(r.value()[0].numbers, (std::vector<double>{0.5, 0.3}));
    // The hold left out is filled in as 0, so the numbers are always the time and then the hold.
    EXPECT_EQ(r.value()[1].numbers, (std::vector<double>{1, 0}));
}

class HeadlessScriptRun : public ui_testing::UiFixture {
protected:
    // Makes the folder if it is missing, so callers can write into it at once. Files from earlier
    // runs stay in it.
    std::filesystem::path Dir() {
        auto dir = std::filesystem::path(MARIVEL_TEST_BINARY_DIR) / "ui_script_test";
        std::filesystem::create_directories(dir);
        return dir;
    }

    // Plays the script a frame at a time (200 at most) and returns how many frames it took;
    // `onFrame(n)` runs after frame n is drawn, before the player sees its end.
    int Play(platform::ScriptPlayer& player, const std::function<void(int)>& onFrame = {}) {
        int frames = 0;
        // The cap ends a script that never finishes. Play then returns 200, which none of the
        // expected counts reaches, so the test fails instead of hanging.
        while (!player.Done() && frames < 200) {
            // Must come before the frame, because the input it feeds in is read by that frame.
            player.BeforeFrame(runner_->renderer());
            Frames(1);
            ++frames;
            // An empty function counts as false, so the callback may be left out.
            if (onFrame) {
                onFrame(frames);
            }
            // The step is fixed and does not depend on how long the frame took, so the counts are
            // the same on a slow machine.
            player.AfterFrame(1.0 / 60);
        }
        return frames;
    }

    // Plays the script and returns the pointer events its frames carried.
    std::vector<PointerInput::PointerEvent> PlayCollectingPointers(platform::ScriptPlayer& player,
                                                                   int& frames) {
        std::vector<PointerInput::PointerEvent> seen;
        frames = Play(player, [&](int) {
            // Read right after the frame, while the list still holds that frame's events, and
            // copied, since the next frame has its own.
            for (auto& e : PointerInput::FrameEvents()) {
                seen.push_back(e);
            }
        });
        return seen;
    }
};

TEST_F(HeadlessScriptRun, TapsAButtonByPathAndTakesAScreenshot) {
    auto* dialog = ImageBox("Dialog", nullptr, {0, 0}, {200, 120}, Color(0.5f, 0.5f, 0.5f));
    int clicks = 0;
    auto* ok = ButtonBox("OK", dialog->gameObject(), {50, -30}, {60, 30}, &clicks);
    // The click turns the whole dialog green, so the screenshot itself can prove that it came
    // after the tap.
    ok->onClick.AddListener([&] { dialog->color = Color(0, 1, 0); });
    auto dir = Dir();
    // A picture left from an earlier run would otherwise let the test pass without a new one being
    // written.
    std::filesystem::remove(dir / "after.png");
    auto parsed = HeadlessScript::Parse("wait-frames 2\ntap-object Canvas/Dialog/OK\nwait-frames 1\n"
                                        "screenshot after.png\n");
    ASSERT_TRUE(parsed.Ok());
    // The result is the number of failed commands, 0 here and 3 in the next test.
    EXPECT_EQ(runner_->RunScript(parsed.value(), dir.string()), 0);
    EXPECT_EQ(clicks, 1);
    std::ifstream in(dir / "after.png", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto png = PngCodec::Decode(bytes);
    ASSERT_TRUE(png.Ok()) << png.error;
    // Near the dialog's upper left corner at (60, 40) and far from the button, which starts at x
    // 180.
    EXPECT_EQ(png.picture.GetPixel(70, 50), (Rgba8{0, 255, 0, 255}));
}

TEST_F(HeadlessScriptRun, UnknownObjectAndEscapingScreenshotAreLoggedAndSkipped) {
    testing_support::LogCapture log;
    auto parsed =
        HeadlessScript::Parse("tap-object Canvas/Nope\nscreenshot ../evil.png\nscreenshot /tmp/x.png\n"
                              "wait-frames 1\n");
    ASSERT_TRUE(parsed.Ok());
    // One failure each for the missing object, the path that climbs out of the folder and the
    // absolute path. The last wait still runs, as a failure does not end the script.
    EXPECT_EQ(runner_->RunScript(parsed.value()), 3);
    EXPECT_TRUE(log.Contains("Script line 1: no UI object at \"Canvas/Nope\""));
    EXPECT_TRUE(log.Contains("Script line 2: the screenshot name \"../evil.png\" must be a relative path"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(MARIVEL_TEST_BINARY_DIR) / "evil.png"));
}

TEST_F(HeadlessScriptRun, DragAndWaitsAdvanceTheVirtualClock) {
    platform::ScriptPlayer player(HeadlessScript::Parse("wait-seconds 0.5\ndrag 10 10 110 10 0.25\n").value(),
                                  ".");
    int frames = 0;
    const auto seen = PlayCollectingPointers(player, frames);
    // 30 frames for the wait, 1 for the press and 15 for the quarter second of movement.
    EXPECT_EQ(frames, 30 + 1 + 15);
    // Stops here if events are missing, as front() and back() need a list that is not empty.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().phase, PointerInput::Phase::Down);
    EXPECT_EQ(seen.back().phase, PointerInput::Phase::Up);
    EXPECT_EQ(seen.back().position, Vec2(110, 10));
}

// Down at the first object's centre, still for the hold, then along to the second's and up there.
TEST_F(HeadlessScriptRun, DragObjectPressesHoldsMovesAndReleasesBetweenTwoObjects) {
    Box("From Here", nullptr, {-100, 0}, {40, 40});
    Box("To", nullptr, {100, 50}, {40, 40});
    // The first number is the time of the movement and the second the hold, though the hold comes
    // first when played.
    platform::ScriptPlayer player(
        HeadlessScript::Parse("drag-object \"Canvas/From Here\" Canvas/To 0.25 0.5\n").value(), ".");
    int frames = 0;
    const auto seen = PlayCollectingPointers(player, frames);
    // 1 frame for the press, 30 for the hold of 0.5 and 15 for the movement of 0.25.
    EXPECT_EQ(frames, 1 + 30 + 15);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().phase, PointerInput::Phase::Down);
    // The centre (160, 100) moved left by 100. The second object is 50 up, which on a screen
    // counted from the top gives y 50, and 100 to the right, which gives x 260.
    EXPECT_EQ(seen.front().position, Vec2(60, 100));
    EXPECT_EQ(seen[1].phase, PointerInput::Phase::Move) << "nothing moves during the hold";
    EXPECT_EQ(seen.back().phase, PointerInput::Phase::Up);
    EXPECT_EQ(seen.back().position, Vec2(260, 50));
}

// A line the console command wrote ends the wait at once; a later line ends it on its frame; a
// line older than the command before does not count; a wait that runs out fails with its line.
TEST_F(HeadlessScriptRun, WaitLogEndsAtTheLineAndFailsWhenItsTimeRunsOut) {
    testing_support::LogCapture log;
    // The console writes its line while the command is still running, so the line is already there
    // when the wait after it begins.
    platform::ScriptPlayer::SetConsole([](const std::string&) {
        Log::Info("DownloadStory 1 done");
        return platform::ScriptPlayer::ConsoleReply("Ran successfully.");
    });
    auto parsed = HeadlessScript::Parse("console DownloadStory 1\n"
                                        "wait-log 2 DownloadStory 1 done\n"
                                        "wait-log 2 Page 1 / 5\n"
                                        "wait-log 0.5 never written\n"
                                        "wait-frames 1\n"
                                        "wait-log 0.1 Page 1 / 5\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.error();
    platform::ScriptPlayer player(parsed.value(), ".");
    const int frames = Play(player, [](int frame) {
        // Within the 120 frames that the second wait allows, so it ends here by the line and not
        // by its time.
        if (frame == 10) {
            Log::Info("Page 1 / 5");
        }
    });
    // The console belongs to the class and not to this player, so it is cleared before the checks
    // to keep it out of later tests.
    platform::ScriptPlayer::SetConsole({});
    // Frame 10 ends the second wait, the first having taken no frame beyond the command's. Then
    // come 30 frames until the third runs out, 1 for wait-frames and 6 for the last wait.
    EXPECT_EQ(frames, 10 + 30 + 1 + 6);
    // Only the two waits that ran out. The last one fails although its line was logged at frame
    // 10, because wait-frames came in between.
    EXPECT_EQ(player.Failures(), 2);
    EXPECT_TRUE(log.Contains("Script line 4: no log line held \"never written\" within 0.5 seconds"));
    EXPECT_TRUE(log.Contains("Script line 6: no log line held \"Page 1 / 5\" within 0.1 seconds"));
}

// A screenshot between a command and a wait-log does not hide the command's lines from the wait.
TEST_F(HeadlessScriptRun, WaitLogSeesTheLinesOfTheCommandBeforeAScreenshot) {
    testing_support::LogCapture log;
    auto parsed = HeadlessScript::Parse("wait-frames 2\n"
                                        "screenshot before_wait.png\n"
                                        "wait-log 0.1 Reply arrived\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.error();
    // Given the test's own folder because this script really writes a picture.
    platform::ScriptPlayer player(parsed.value(), Dir());
    const int frames = Play(player, [](int frame) {
        // The last frame of the first wait, so the line is written before the screenshot's own
        // frame.
        if (frame == 2) {
            Log::Info("Reply arrived");
        }
    });
    // Two frames of waiting and one for the screenshot. Had the line been missed, the wait would
    // have added 6 more and failed.
    EXPECT_EQ(frames, 2 + 1) << "the wait ends before the frame after the line";
    EXPECT_EQ(player.Failures(), 0);
}

// An object already there ends the wait at once; one made later ends it on that frame; a wait
// that runs out fails with its line.
TEST_F(HeadlessScriptRun, WaitObjectEndsWhenTheObjectExistsAndFailsWhenItsTimeRunsOut) {
    testing_support::LogCapture log;
    ImageBox("Dialog", nullptr, {0, 0}, {200, 120}, Color(0.5f, 0.5f, 0.5f));
    auto parsed = HeadlessScript::Parse("wait-object 1 Canvas/Dialog\n"
                                        "wait-object 2 Canvas/Dialog/Later\n"
                                        "wait-object 0.1 Canvas/Never\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.error();
    platform::ScriptPlayer player(parsed.value(), ".");
    const int frames = Play(player, [](int frame) {
        if (frame == 10) {
            // Created after the frame is drawn, so the player finds it when it next looks, with no
            // frame in between.
            GameObject::Create("Later", GameObject::Find("Canvas/Dialog"));
        }
    });
    // The first wait takes no frame, the second ends with frame 10, and the third uses up its 0.1
    // seconds in 6.
    EXPECT_EQ(frames, 10 + 6);
    EXPECT_EQ(player.Failures(), 1);
    EXPECT_TRUE(log.Contains("Script line 3: no object appeared at \"Canvas/Never\" within 0.1 seconds"));
}

// Steps the player by hand instead of using Play, because typed text and key changes belong to a
// single frame and must be read before the next one. The key command takes two frames, down in the
// first and up in the second.
TEST_F(HeadlessScriptRun, KeyAndTypeReachTheKeyboard) {
    platform::ScriptPlayer player(HeadlessScript::Parse("type hi\nkey Tab\n").value(), ".");
    player.BeforeFrame(runner_->renderer());
    Frames(1);
    EXPECT_EQ(Keyboard::TypedText(), "hi");
    player.AfterFrame(1.0 / 60);
    player.BeforeFrame(runner_->renderer());
    Frames(1);
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::Tab));
    player.AfterFrame(1.0 / 60);
    player.BeforeFrame(runner_->renderer());
    Frames(1);
    EXPECT_TRUE(Keyboard::GetKeyUp(Key::Tab));
    // In the frame that reports the release, the key must no longer count as held.
    EXPECT_FALSE(Keyboard::GetKey(Key::Tab));
}

} // namespace

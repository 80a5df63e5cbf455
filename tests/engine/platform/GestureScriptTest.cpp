// A headless script pinches and drags a sprite of the 2D world while a sound
// plays, through the same runner the app uses.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FingerSelector.h"
#include "engine/input/MouseTouchSimulator.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchDrag.h"
#include "engine/input/TouchInput.h"
#include "engine/input/TouchPinchScale.h"
#include "engine/input/TouchSelectable.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/HeadlessScript.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Engine, event system and input state are static, so the fixture clears them on both sides of a
// test, and nothing leaks in from an earlier test or out to a later one.
class GestureScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        AudioSystem::Init(AudioMode::Silent);
        platform::FrontEndOptions options;
        options.width = Screen::kPhoneWidth;
        options.height = Screen::kPhoneHeight;
        runner_ = std::make_unique<platform::HeadlessRunner>(options);
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(runner_->Open());
    }
    void TearDown() override {
        // The runner goes first, while the engine and audio it was opened on are still up; audio,
        // started before it, is shut down last.
        runner_.reset();
        Clean();
        AudioSystem::Shutdown();
    }
    static void Clean() {
        Engine::Reset();
        EventSystem::current().Reset();
        PointerInput::Clear();
        TouchInput::Reset();
        MouseTouchSimulator::Reset();
    }
    std::unique_ptr<platform::HeadlessRunner> runner_;
};

TEST_F(GestureScriptTest, PinchesAndDragsASpriteWhileASoundPlays) {
    GameObject::Create("Camera")->AddComponent<Camera>(); // half height 5: 108 pixels a unit
    GameObject::Create("Selector")->AddComponent<FingerSelector>();
    auto* sticker = GameObject::Create("Sticker");
    // 200 pixels at 100 a unit make 2 units, the size of the collider below. On screen that is 216
    // pixels, so fingers 50 pixels either side of the centre start on the sprite.
    sticker->AddComponent<SpriteRenderer>()->sprite =
        Sprite::FromPicture(Picture(200, 200, Rgba8{220, 40, 40, 255}), "red", {0.5f, 0.5f}, 100.0f);
    sticker->AddComponent<BoxCollider2D>()->size = {2, 2};
    sticker->AddComponent<TouchSelectable>();
    // Both components want two fingers, so both see both gestures. The pinch keeps its centre, so
    // the movement checked later comes from the drag.
    sticker->AddComponent<TouchPinchScale>()->requiredFingerCount = 2;
    sticker->AddComponent<TouchDrag>()->requiredFingerCount = 2;

    // The sound must outlast the script: 0.3 + 0.5 seconds of gestures and a few single frames
    // stay well below 2, so it is still playing at the end.
    auto clip = AudioClip::Decode("chime", audio_test::SineWav(2.0));
    AudioSource source;
    source.SetClip(clip);
    source.Play();

    auto dir = std::filesystem::path(MARIVEL_TEST_BINARY_DIR) / "gesture_script_test";
    std::filesystem::create_directories(dir);
    // The screen centre (1170, 540) is the world origin.
    auto parsed = platform::HeadlessScript::Parse("wait-frames 1\n"
                                                  "pinch 1170 540 100 200 0.3\n"
                                                  "wait-frames 1\n"
                                                  "two-finger-drag 1170 540 1386 432 0.5\n"
                                                  "wait-frames 1\n"
                                                  "screenshot after.png\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.error();
    EXPECT_EQ(runner_->RunScript(parsed.value(), dir.string()), 0);

    Vec3 scale = sticker->transform().localScale();
    // An exact doubling would give 2; the bound only asks for most of it.
    EXPECT_GT(scale.x, 1.5f) << "the pinch doubled the fingers' distance";
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    Vec3 p = sticker->transform().position();
    // (1386 - 1170) / 108 = 2 and (540 - 432) / 108 = 1. Screen y grows downwards and world y
    // upwards, so the smaller pixel row is the higher position.
    EXPECT_NEAR(p.x, 2, 0.15) << "216 pixels right is two world units";
    EXPECT_NEAR(p.y, 1, 0.15) << "108 pixels up is one world unit";
    EXPECT_TRUE(source.IsPlaying());
    // The two gestures last 0.8 seconds together, so the sound has to advance along with the
    // script's frames.
    EXPECT_GT(source.Time(), 0.8);

    std::ifstream in(dir / "after.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto png = PngCodec::Decode(bytes);
    ASSERT_TRUE(png.Ok()) << png.error;
    // The drag ends on this pixel. At a scale above 1.5 the sprite is over 324 pixels wide, so the
    // 0.15 units allowed above (about 16 pixels) cannot move it off the pixel.
    EXPECT_EQ(png.picture.GetPixel(1386, 432), (Rgba8{220, 40, 40, 255}))
        << "the sprite is drawn where it went";
}

} // namespace

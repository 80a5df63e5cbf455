// Both front ends raise the app's activation as a mobile platform does: resume and focus gained
// once the app is ready at launch, then the window's own focus and minimise changes.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/WindowFrontEnd.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Writes down the pause and focus notifications with the frame they came after.
class ActivationRecorder : public Component {
public:
    // Filled from two sides: pauses come from the component's hook, focus changes from the engine
    // event the fixture subscribes to. Being static, the list can be read without the component
    // and has to be cleared for each test.
    static inline std::vector<std::string> seen;
    // Focus changes as the component's own hook gets them, kept apart so that a test can tell the
    // hook from the event.
    static inline std::vector<std::string> focusHooks;

protected:
    void OnApplicationFocus(bool focused) override {
        focusHooks.push_back((focused ? "focus@" : "blur@") + std::to_string(Time::frameCount()));
    }
    void OnApplicationPause(bool paused) override {
        seen.push_back((paused ? "pause@" : "resume@") + std::to_string(Time::frameCount()));
    }
};

class LaunchActivationTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        ActivationRecorder::seen.clear();
        ActivationRecorder::focusHooks.clear();
        GameObject::Create("Recorder")->AddComponent<ActivationRecorder>();
        // The id is kept so that TearDown can unsubscribe before it resets the engine.
        focusId_ = Engine::FocusChanged().Subscribe([](bool focused) {
            ActivationRecorder::seen.push_back((focused ? "focus@" : "blur@") +
                                               std::to_string(Time::frameCount()));
        });
    }
    void TearDown() override {
        Engine::FocusChanged().Unsubscribe(focusId_);
        Engine::Reset();
    }
    int focusId_ = 0;
};

TEST_F(LaunchActivationTest, HeadlessRaisesResumeAndFocusOnceWhenTheAppIsReady) {
    platform::FrontEndOptions options;
    options.width = 64;
    options.height = 48;
    int asked = 0;
    // False twice, then true at the third call. The callback holds a reference to the counter,
    // which is declared before the runner and so outlives it.
    options.launchReady = [&] { return ++asked >= 3; };
    platform::HeadlessRunner runner(options);
    ASSERT_TRUE(runner.Open());
    runner.RunFrames(6);
    // The stamp 3 means one question a frame, and the three frames that follow show that the
    // activation is not repeated.
    EXPECT_EQ(ActivationRecorder::seen, (std::vector<std::string>{"resume@3", "focus@3"}));
}

TEST_F(LaunchActivationTest, ScriptFocusCommandsReachTheEventAndEveryComponent) {
    platform::FrontEndOptions options;
    options.width = 64;
    options.height = 48;
    platform::HeadlessRunner runner(options);
    ASSERT_TRUE(runner.Open());
    // With no launchReady set, frame 1 activates the app. The first wait ends at frame 2, where
    // focus is lost; one more frame leads to 3, where it comes back.
    auto parsed = platform::HeadlessScript::Parse("wait-frames 2\nfocus-lost\nwait-frames 1\nfocus-gained\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.error();
    EXPECT_EQ(runner.RunScript(parsed.value(), "."), 0);
    EXPECT_EQ(ActivationRecorder::seen,
              (std::vector<std::string>{"resume@1", "focus@1", "blur@2", "focus@3"}));
    // The hook gets the launch's focus as well as the two scripted changes.
    EXPECT_EQ(ActivationRecorder::focusHooks, (std::vector<std::string>{"focus@1", "blur@2", "focus@3"}));
}

TEST_F(LaunchActivationTest, TheWindowRaisesItsFocusAndMinimiseChangesAfterTheLaunch) {
    platform::FrontEndOptions options;
    options.width = 64;
    options.height = 48;
    options.accelerated = false;
    platform::WindowFrontEnd window(options);
    // A machine without a display skips the test instead of failing it.
    if (!window.Open()) {
        GTEST_SKIP() << "no window can be opened here";
    }
    auto push = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
    };
    // Before the launch's activation a focus change is not raised (the launch raises focus).
    window.PumpEvents();
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    window.Frame(); // frame 1: the launch
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        // Each event waits in the queue until the next Frame, which handles it before the frame
        // count moves on, so the stamp is the previous frame's number. The first loss, handled by
        // the second Frame call, gives blur@1; the repeated loss changes nothing and leaves no
        // entry; the gain gives focus@3, minimising pause@4 and restoring resume@5.
        push(what);
        window.Frame();
    }
    EXPECT_EQ(ActivationRecorder::seen,
              (std::vector<std::string>{"resume@1", "focus@1", "blur@1", "focus@3", "pause@4", "resume@5"}));
}

} // namespace

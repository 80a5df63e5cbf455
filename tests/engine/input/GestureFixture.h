/*
 * Gives gesture tests a known engine state and a way to play finger input frame by frame. SetUp
 * clears the global state, installs the gesture layer, creates the camera and subscribes the
 * counters. Tests then push pointer events and call Frames, or hand a script to Play, and read the
 * counters. TearDown drops the subscriptions before clearing the state again.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FingerScript.h"
#include "engine/input/MouseTouchSimulator.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace input_testing {

// A fresh engine on the phone screen (one scaled unit = one pixel) with the
// gesture layer installed, a main camera of half height 5 at the origin
// (108 pixels a world unit) and counters of every gesture event.
class GestureFixture : public ::testing::Test {
protected:
    // A fixed step makes times exact in frames: half a second is 30 frames.
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override {
        // The engine and input state is global, so whatever an earlier test left behind is removed
        // first.
        Clean();
        engine::Screen::SetSize(engine::Screen::kPhoneWidth, engine::Screen::kPhoneHeight);
        engine::TouchInput::Install();
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        subs.emplace_back(engine::TouchInput::onFingerTap, [this](const engine::TouchFinger& f) {
            ++taps;
            lastTapCount = f.tapCount;
        });
        subs.emplace_back(engine::TouchInput::onFingerHold, [this](const engine::TouchFinger&) { ++holds; });
        subs.emplace_back(engine::TouchInput::onFingerUp, [this](const engine::TouchFinger&) { ++ups; });
        // The swipe event passes a direction as well as the finger, so its subscription has a
        // different type and cannot go into subs.
        swipeSub = engine::ScopedSubscription<const engine::TouchFinger&, engine::SwipeDirection>(
            engine::TouchInput::onFingerSwipe, [this](const engine::TouchFinger&, engine::SwipeDirection d) {
                ++swipes;
                lastSwipe = d;
            });
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are dropped before the reset and nothing
        // raised during it can change the counters.
        subs.clear();
        swipeSub.Reset();
        Clean();
    }
    static void Clean() {
        engine::Engine::Reset();
        engine::EventSystem::current().Reset();
        engine::PointerInput::Clear();
        engine::TouchInput::Reset();
        // Puts the gesture thresholds back to their defaults, which the expected results of the
        // tests rely on.
        engine::TouchInput::settings() = {};
        engine::TouchInput::SetAllInput(true);
        // With a density of 0, finger distances are scaled by the screen height.
        engine::TouchInput::SetScreenDpi(0);
        engine::MouseTouchSimulator::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Frame(kStep);
        }
    }
    // The order within a step matters: BeforeFrame supplies the input, the engine frame consumes
    // it, and AfterFrame moves the script on by the same time. The guard ends a script that is
    // never done after 10000 frames, so a test cannot hang.
    void Play(engine::FingerScript script) {
        for (int guard = 0; guard < 10000 && !script.Done(); ++guard) {
            script.BeforeFrame();
            engine::Engine::Frame(kStep);
            script.AfterFrame(kStep);
        }
    }
    // A swipe that ends where it starts is a press of 0.05 s, short enough for a tap.
    void Tap(engine::Vec2 p) { Play(engine::FingerScript::Swipe(p, p, 0.05)); }

    // A 2 x 2 unit box with a sprite renderer of that sorting order.
    engine::GameObject* Box(const char* name, engine::Vec3 position, int order = 0) {
        auto* go = engine::GameObject::Create(name);
        go->transform().setPosition(position);
        go->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
        // The box reaches one unit from its position in each direction, or 108 pixels on the
        // fixture's screen.
        go->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        return go;
    }
    // The screen point of a world point through the main camera.
    engine::Vec2 ScreenOf(engine::Vec3 world) { return camera->WorldToScreen(world); }

    engine::Camera* camera = nullptr;
    int taps = 0, holds = 0, swipes = 0, ups = 0, lastTapCount = 0;
    engine::SwipeDirection lastSwipe = engine::SwipeDirection::Left;
    std::vector<engine::ScopedSubscription<const engine::TouchFinger&>> subs;
    engine::ScopedSubscription<const engine::TouchFinger&, engine::SwipeDirection> swipeSub;
};

} // namespace input_testing

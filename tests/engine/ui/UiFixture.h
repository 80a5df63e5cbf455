/*
 * Gives UI tests a clean engine, an off-screen target and a canvas to build on, and drives input
 * through whole frames. Opening clears the engine and the shared event, pointer and keyboard state
 * before the runner and canvas are made, and tearing down clears them again so that nothing
 * carries over into the next test. A test pushes input, runs frames and then reads the result.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <memory>

namespace ui_testing {

// A fresh engine with a headless software target of a chosen size and a
// screen-space canvas at 1:1 scale, plus helpers to build UI in code.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Open(320, 200); }
    void TearDown() override {
        engine::Engine::Reset();
        engine::EventSystem::current().Reset();
        engine::PointerInput::Clear();
        engine::Keyboard::Clear();
        runner_.reset();
    }

    // A test may call this again for another size; it must then stop using objects it built
    // before. A failed assertion returns from this method only, before the canvas is made.
    void Open(int width, int height) {
        engine::Engine::Reset();
        engine::EventSystem::current().Reset();
        engine::PointerInput::Clear();
        engine::Keyboard::Clear();
        engine::platform::FrontEndOptions options;
        options.width = width;
        options.height = height;
        runner_ = std::make_unique<engine::platform::HeadlessRunner>(options);
        ASSERT_TRUE(runner_->Open());
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    // A null parent means the canvas. The position has y up, unlike screen points, and the size is
    // a size delta, which equals the real size only while the two anchors coincide.
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size) {
        auto* go = engine::GameObject::Create(name, parent ? parent : canvasObject);
        auto* rt = engine::RectOf(go);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return go;
    }
    engine::Image* ImageBox(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size, engine::Color colour) {
        auto* image = Box(name, parent, pos, size)->AddComponent<engine::Image>();
        image->color = colour;
        return image;
    }
    engine::Button* ButtonBox(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                              engine::Vec2 size, int* clicks) {
        auto* image = ImageBox(name, parent, pos, size, engine::Color::White());
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        // The listener keeps the pointer, so the counter must outlive the last click. Null leaves
        // the button without a listener.
        if (clicks) {
            button->onClick.AddListener([clicks] { ++*clicks; });
        }
        return button;
    }

    void Frames(int n) { runner_->RunFrames(n); }
    // A finger down and up at a screen point (pixels, y down), one frame each.
    void Tap(engine::Vec2 p) {
        engine::PointerInput::PushDown(0, p);
        Frames(1);
        engine::PointerInput::PushUp(0, p);
        Frames(1);
    }
    engine::Picture Shot() { return runner_->renderer()->ReadPixels(); }

    std::unique_ptr<engine::platform::HeadlessRunner> runner_;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace ui_testing

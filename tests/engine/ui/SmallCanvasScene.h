// A 200x100 software target with a world camera, for tests that draw canvases and world
// renderers together. `Base` is the gtest fixture type (plain or parameterised).
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

#include <gtest/gtest.h>
#include <memory>

namespace ui_testing {

template <class Base> class SmallCanvasScene : public Base {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetSize(200, 100);
        target = engine::Renderer::CreateSoftware(200, 100);
        ASSERT_TRUE(target);
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Screen::SetSize(1280, 720);
    }
    // A canvas of the given mode and sorting order.
    static engine::GameObject* MakeCanvas(const char* name, engine::RenderMode mode, int order) {
        auto* go = engine::GameObject::Create(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->renderMode = mode;
        canvas->sortingOrder = order;
        return go;
    }

    std::unique_ptr<engine::Renderer> target;
};

} // namespace ui_testing

#pragma once

#include "engine/core/Component.h"

namespace engine {
class Canvas;
}

namespace marivel {

// Gives the canvas of its object the scene's main camera when it starts.
class CanvasCameraSetter : public engine::Component {
public:
    engine::Canvas* _canvas = nullptr;

    std::string TypeName() const override { return "CanvasCameraSetter"; }

protected:
    void Awake() override;
    void Start() override;
};

} // namespace marivel

/*
 * Looks the canvas up in Awake and hands it the main camera's object in Start. Without a main
 * camera the canvas gets null.
 */
#include "core/layout/CanvasCameraSetter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace marivel {

void CanvasCameraSetter::Awake() {
    _canvas = GetComponent<engine::Canvas>();
}

void CanvasCameraSetter::Start() {
    if (!_canvas) {
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    _canvas->worldCamera = camera ? camera->gameObject() : nullptr;
}

} // namespace marivel

/*
 * Converts between screen pixels and world units for an orthographic view and picks which cameras
 * draw. The vertical extent comes from orthographicSize and the horizontal one from the aspect, so
 * a world unit covers the same number of pixels on both axes. The overloads without a size read
 * the current Screen size and forward to those that take one.
 */
#include "engine/world/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

Vec2 Camera::CurrentScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled()) {
            cameras.push_back(c);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    auto cameras = AllCameras();
    for (Camera* c : cameras) {
        if (c->gameObject()->CompareTag("MainCamera")) {
            return c;
        }
    }
    // The list is sorted by ascending depth, so the front is the lowest; equal depths keep the
    // order they were found in.
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::ScreenAspect() {
    Vec2 s = CurrentScreenSize();
    return s.x / s.y;
}

float Camera::HalfWidth(Vec2 screenSize) const {
    return orthographicSize * (screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f);
}

float Camera::PixelsPerUnit(float screenHeight) const {
    return orthographicSize > 0 ? screenHeight / (2 * orthographicSize) : 0;
}

Vec3 Camera::ScreenToWorld(Vec2 screenPoint) const {
    return ScreenToWorld(screenPoint, CurrentScreenSize());
}

Vec3 Camera::ScreenToWorld(Vec2 p, Vec2 size) const {
    Vec3 c = transform().position();
    if (size.x <= 0 || size.y <= 0) {
        return {c.x, c.y, 0};
    }
    // With orthographicSize 5 on 1000x500 pixels, halfW is 10 and pixel (750, 125) lands at the
    // camera position plus (5, 2.5).
    float halfW = HalfWidth(size);
    float x = c.x + (p.x / size.x - 0.5f) * 2 * halfW;
    float y = c.y + (0.5f - p.y / size.y) * 2 * orthographicSize;
    return {x, y, 0};
}

Vec2 Camera::WorldToScreen(Vec3 worldPoint) const {
    return WorldToScreen(worldPoint, CurrentScreenSize());
}

Vec2 Camera::WorldToScreen(Vec3 w, Vec2 size) const {
    Vec3 c = transform().position();
    float halfW = HalfWidth(size);
    // Avoids dividing by zero below; a view without extent maps every point to the screen centre.
    if (halfW <= 0 || orthographicSize <= 0) {
        return {size.x / 2, size.y / 2};
    }
    float sx = ((w.x - c.x) / (2 * halfW) + 0.5f) * size.x;
    float sy = (0.5f - (w.y - c.y) / (2 * orthographicSize)) * size.y;
    return {sx, sy};
}

Mat4 Camera::WorldToPixels(Vec2 size) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit(size.y);
    Mat4 m;
    m.at(0, 0) = ppu;
    m.at(1, 1) = -ppu;
    // The translation brings the camera's position to the middle of the target; y adds c.y because
    // its scale is negative.
    m.at(0, 3) = size.x / 2 - c.x * ppu;
    m.at(1, 3) = size.y / 2 + c.y * ppu;
    return m;
}

} // namespace engine

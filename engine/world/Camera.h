#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic camera looking down -z at the 2D world. `orthographicSize`
// is half the visible height in world units; the visible width follows the
// aspect of the screen (or of the size passed in). The camera's world
// position is the centre of the view; its rotation is ignored.
//
// Screen points are pixels with the origin at the top-left and y down, the
// same as the pointer feed and screenshots. World y points up.
class Camera : public Component {
public:
    float orthographicSize = 5;
    // Cameras draw in ascending depth; the lowest enabled one is the main camera
    // unless one is tagged "MainCamera".
    float depth = 0;
    Color backgroundColour{0, 0, 0, 1};

    // The camera tagged "MainCamera", else the enabled camera with the lowest depth; null if none.
    static Camera* main();
    // Every enabled camera on an active object, in drawing order.
    static std::vector<Camera*> AllCameras();

    // Width over height of the screen (Screen::width / Screen::height).
    static float ScreenAspect();
    float HalfWidth(Vec2 screenSize) const;

    // Screen pixels <-> world units for a screen of `screenSize` pixels
    // (the current Screen size when omitted). z of the result is 0.
    Vec3 ScreenToWorld(Vec2 screenPoint) const;
    Vec3 ScreenToWorld(Vec2 screenPoint, Vec2 screenSize) const;
    Vec2 WorldToScreen(Vec3 worldPoint) const;
    Vec2 WorldToScreen(Vec3 worldPoint, Vec2 screenSize) const;
    // Screen pixels per world unit for a screen of that height.
    float PixelsPerUnit(float screenHeight) const;

    // World -> target pixels (y down) as a matrix, for drawing.
    Mat4 WorldToPixels(Vec2 screenSize) const;

    std::string TypeName() const override { return "Camera"; }

    static Vec2 CurrentScreenSize();
};

} // namespace engine

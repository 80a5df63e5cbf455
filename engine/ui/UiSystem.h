#pragma once

#include "engine/core/Math.h"
#include "engine/render/Rgba8.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class GameObject;
class Renderer;

// One graphic as the canvases draw it this frame.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Mat4 localToScreen;         // graphic local space -> screen pixels, y up
    float alpha = 1;            // canvas groups above it
    bool blocksRaycasts = true; // canvas groups above it
    bool interactable = true;   // canvas groups above it
    std::optional<Rect> clip;   // masks above it, screen pixels y down
};

// A hit of a pointer ray on a graphic.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0; // draw position; higher is nearer the top
    Vec2 screenPosition;
    Vec2 localPosition;
};

// The UI's per-frame work: lays the canvases out, lists what they draw in
// order, draws it and answers pointer raycasts. Install() hooks it into the
// frame loop: the input phase feeds the pointer and keyboard state and runs
// the event system; the render phase lays out and draws onto
// Renderer::Current() when one is set.
class UiSystem {
public:
    static void Install();
    static bool Installed();

    // Lays out every canvas (same as Canvas::ForceUpdateCanvases).
    static void Layout();
    static std::vector<UiDrawItem> BuildDrawList();
    // Lays out and draws every canvas onto renderer, first clearing it to `clear` when given and
    // some of it shows. Whatever lies wholly under an opaque graphic that covers the whole target
    // is left undrawn.
    static void Render(Renderer& renderer, std::optional<Rgba8> clear = std::nullopt);
    // Every graphic under a screen point (pixels, y down), top-most first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    // The point of rect's local space (its pivot at the origin, y up) under a screen point
    // (pixels, y down), through rect's root canvas; none when rect is flattened to a line.
    // The point may lie outside the rectangle.
    static std::optional<Vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                  Vec2 screenPoint);

    // Background colour the render hook clears to before drawing.
    static void SetClearColour(Color colour);
    static Color ClearColour();
};

} // namespace engine

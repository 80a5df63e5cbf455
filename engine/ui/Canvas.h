#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A screen-space canvas covers the screen: its
// rectangle is the screen size divided by the scale factor (from a
// CanvasScaler on the same object, else scaleFactor). A world-space canvas
// keeps its own rectangle and is drawn through the world view. Canvases draw
// by sorting order (ties in the order they were enabled); within one canvas
// elements draw in hierarchy order, later siblings on top. A nested canvas
// is part of its parent canvas unless it overrides sorting.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Used when no CanvasScaler is present.
    float scaleFactor = 1;
    // The object whose camera renders a camera-space canvas (kept for template data).
    GameObject* worldCamera = nullptr;

    bool isRootCanvas() const;
    // The scale factor in use (the scaler's result for a screen-space canvas).
    float EffectiveScale() const;

    // Re-lays every enabled canvas now: rectangles, layout groups, size fitters.
    static void ForceUpdateCanvases();
    // Enabled canvases that draw on their own, in draw order (bottom first).
    static std::vector<Canvas*> SortedRootCanvases();
    // Maps world space onto the screen (pixels, y up) for world-space canvases.
    static void SetWorldView(const Mat4& view);
    static const Mat4& WorldView();

    // Screen-space roots: sizes the rectangle to the screen; called by layout.
    void ApplyScreenRect();

    std::string TypeName() const override { return "Canvas"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t enableOrder_ = 0;
};

} // namespace engine

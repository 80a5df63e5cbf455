#pragma once

#include <vector>

namespace engine {

class Camera;
class Renderer;
class Renderer2D;

// Draws the 2D world: every enabled camera in depth order draws every
// enabled renderer on an active object, sorted by sorting layer, order in
// layer, then hierarchy order. The front end's render phase calls Render()
// after clearing the target and before drawing the UI on top.
class WorldRenderer {
public:
    static void Render(Renderer& target);
    static void Render(Renderer& target, const Camera& camera);
    // Only these renderers, in the given order, through every camera (the UI interleaves the
    // world with its camera canvases this way).
    static void Render(Renderer& target, const std::vector<Renderer2D*>& renderers);
    // The enabled renderers in drawing order (bottom first).
    static std::vector<Renderer2D*> SortedRenderers();
    // For worlds with no UI layer: a render-phase hook that draws the world
    // onto Renderer::Current(). With the UI installed, its render hook should
    // call Render() instead, so the UI stays on top.
    static void Install();

private:
    static void DrawThrough(Renderer& target, const Camera& camera,
                            const std::vector<Renderer2D*>& renderers);
};

} // namespace engine

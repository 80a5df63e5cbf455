/*
 * Draws the 2D world by passing each camera's world-to-pixel matrix to the sorted renderers.
 * Cameras go in ascending depth, so later ones paint over earlier ones. Install hooks this into
 * the engine's Render phase; the overloads also allow one camera or a ready-made list.
 */
#include "engine/world/WorldRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer2D.h"

#include <algorithm>
#include <exception>

namespace engine {

std::vector<Renderer2D*> WorldRenderer::SortedRenderers() {
    std::vector<Renderer2D*> out;
    // Found in hierarchy order, so a stable sort keeps later objects on top.
    for (Renderer2D* r : GameObject::FindObjectsOfType<Renderer2D>()) {
        if (r->isActiveAndEnabled() && !r->drawnByCanvas) {
            out.push_back(r);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Renderer2D* a, const Renderer2D* b) {
        int la = a->SortingLayerValue(), lb = b->SortingLayerValue();
        return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void WorldRenderer::Render(Renderer& target, const Camera& camera) {
    DrawThrough(target, camera, SortedRenderers());
}

// The list is drawn in the order given and without filtering, so it should come from
// SortedRenderers or be ordered the same way.
void WorldRenderer::Render(Renderer& target, const std::vector<Renderer2D*>& renderers) {
    for (Camera* camera : Camera::AllCameras()) {
        DrawThrough(target, *camera, renderers);
    }
}

void WorldRenderer::DrawThrough(Renderer& target, const Camera& camera,
                                const std::vector<Renderer2D*>& renderers) {
    WorldDrawContext context;
    context.renderer = &target;
    // Uses the target's own size rather than the Screen's, so the view fits whatever is being
    // drawn to.
    context.worldToPixels =
        camera.WorldToPixels({static_cast<float>(target.Width()), static_cast<float>(target.Height())});
    for (Renderer2D* r : renderers) {
        // A renderer that throws a standard exception is logged and skipped, and the rest still
        // draw.
        try {
            r->Draw(context);
        } catch (const std::exception& e) {
            Log::Error("WorldRenderer: drawing " + r->name() + " failed: " + e.what());
        }
    }
}

void WorldRenderer::Render(Renderer& target) {
    for (Camera* camera : Camera::AllCameras()) {
        Render(target, *camera);
    }
}

void WorldRenderer::Install() {
    // Guards against a second hook, which would draw the world twice per Render phase.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    Engine::AddPhaseHook(Engine::Phase::Render, [] {
        // The renderer is looked up on each run, so the hook holds no pointer and does nothing
        // while there is none.
        if (Renderer* r = Renderer::Current()) {
            Render(*r);
        }
    });
}

} // namespace engine

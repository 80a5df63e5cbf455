#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/world/WorldRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool g_installed = false;
Color g_clear{0, 0, 0, 1};

void LayoutNode(GameObject* go) {
    if (!go->activeInHierarchy()) {
        return;
    }
    if (auto* rt = go->GetComponent<RectTransform>()) {
        if (auto* fitter = go->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
            fitter->Fit();
        }
        rt->ApplyLayout();
        for (auto* group : go->GetComponents<LayoutGroup>()) {
            if (group->enabled()) {
                group->ArrangeChildren();
            }
        }
    }
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (child && child->IsAlive()) {
            LayoutNode(child);
        }
    }
}

Mat4 ScreenFlip() {
    // Screen pixels y up -> target pixels y down.
    Mat4 m;
    m.at(1, 1) = -1;
    m.at(1, 3) = static_cast<float>(Screen::height());
    return m;
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) {
        return b;
    }
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct WalkState {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    std::optional<Rect> clip;
};

void Walk(GameObject* go, Canvas* root, const Mat4& view, WalkState state, std::vector<UiDrawItem>& out) {
    if (!go->activeInHierarchy()) {
        return;
    }
    if (auto* c = go->GetComponent<Canvas>(); c && c != root && c->enabled() && c->overrideSorting) {
        return; // drawn on its own
    }
    for (auto* group : go->GetComponents<CanvasGroup>()) {
        if (!group->enabled()) {
            continue;
        }
        if (group->ignoreParentGroups) {
            state.alpha = 1;
            state.interactable = true;
            state.blocks = true;
        }
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocks = state.blocks && group->blocksRaycasts;
    }
    // A switched-off input receiver keeps its subtree visible but out of reach.
    if (auto* receiver = go->GetComponent<GraphicRaycaster>(); receiver && !receiver->enabled()) {
        state.blocks = false;
    }
    Mask* mask = go->GetComponent<Mask>();
    if (mask && !mask->enabled()) {
        mask = nullptr;
    }
    for (auto* g : go->GetComponents<Graphic>()) {
        if (!g->enabled()) {
            continue;
        }
        UiDrawItem item;
        item.graphic = g;
        item.canvas = root;
        item.localToScreen = view * go->transform().LocalToWorld();
        item.alpha = state.alpha;
        item.blocksRaycasts = state.blocks;
        item.interactable = state.interactable;
        item.clip = state.clip;
        out.push_back(item);
    }
    if (mask) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
            Rect sr = rt->ScreenRect();
            state.clip = Intersect(state.clip, sr);
        }
    }
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (child && child->IsAlive()) {
            Walk(child, root, view, state, out);
        }
    }
}

bool HiddenMaskGraphic(const UiDrawItem& item) {
    auto* mask = item.graphic->gameObject()->GetComponent<Mask>();
    return mask && mask->enabled() && !mask->showMaskGraphic;
}

} // namespace

void UiSystem::Install() {
    if (g_installed) {
        return;
    }
    g_installed = true;
    Engine::AddPhaseHook(Engine::Phase::Input, [] {
        PointerInput::BeginFrame();
        Keyboard::BeginFrame();
        EventSystem::current().Process();
    });
    Engine::AddPhaseHook(Engine::Phase::Render, [] {
        if (Renderer* r = Renderer::Current()) {
            r->Clear({static_cast<uint8_t>(std::lround(g_clear.r * 255)),
                      static_cast<uint8_t>(std::lround(g_clear.g * 255)),
                      static_cast<uint8_t>(std::lround(g_clear.b * 255)), 255});
            WorldRenderer::Render(*r); // the 2D world draws under the UI
            Render(*r);
        }
    });
}

bool UiSystem::Installed() {
    return g_installed;
}

void UiSystem::SetClearColour(Color colour) {
    g_clear = colour;
}
Color UiSystem::ClearColour() {
    return g_clear;
}

void UiSystem::Layout() {
    for (Canvas* canvas : Canvas::SortedRootCanvases()) {
        // Nested canvases are laid out with the tree that holds them.
        GameObject* go = canvas->gameObject();
        if (go->parent() && go->parent()->GetComponentInParent<Canvas>()) {
            continue;
        }
        canvas->ApplyScreenRect();
        LayoutNode(go);
    }
}

std::vector<UiDrawItem> UiSystem::BuildDrawList() {
    std::vector<UiDrawItem> out;
    for (Canvas* canvas : Canvas::SortedRootCanvases()) {
        Mat4 view = canvas->renderMode == RenderMode::WorldSpace ? Canvas::WorldView() : Mat4::Identity();
        Walk(canvas->gameObject(), canvas, view, {}, out);
    }
    return out;
}

void UiSystem::Render(Renderer& renderer) {
    Layout();
    auto items = BuildDrawList();
    Mat4 flip = ScreenFlip();
    std::optional<Rect> currentClip;
    bool clipSet = false;
    for (auto& item : items) {
        if (HiddenMaskGraphic(item)) {
            continue;
        }
        if (!clipSet || item.clip != currentClip) {
            currentClip = item.clip;
            clipSet = true;
            if (item.clip) {
                PixelRect pr{static_cast<int>(std::floor(item.clip->x)),
                             static_cast<int>(std::floor(item.clip->y)),
                             static_cast<int>(std::ceil(item.clip->width)),
                             static_cast<int>(std::ceil(item.clip->height))};
                renderer.SetClip(pr);
            } else {
                renderer.SetClip(std::nullopt);
            }
        }
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) {
            continue;
        }
        DrawContext ctx;
        ctx.renderer = &renderer;
        ctx.localToPixels = flip * item.localToScreen;
        ctx.alpha = item.alpha;
        item.graphic->Draw(ctx);
    }
    renderer.SetClip(std::nullopt);
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vec2 screenPoint) {
    Layout();
    auto items = BuildDrawList();
    std::vector<RaycastResult> hits;
    Vec2 up{screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y};
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        auto& item = items[static_cast<std::size_t>(i)];
        if (!item.graphic->raycastTarget || !item.blocksRaycasts) {
            continue;
        }
        if (item.clip && !item.clip->Contains(screenPoint)) {
            continue;
        }
        // Solve localToScreen * (u, v, 0) = point for u, v (an orthographic view along z).
        const Mat4& m = item.localToScreen;
        float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
        float det = a * d - b * c;
        if (std::abs(det) < 1e-6f) {
            continue;
        }
        float px = up.x - m.at(0, 3), py = up.y - m.at(1, 3);
        Vec2 local{(d * px - b * py) / det, (a * py - c * px) / det};
        Rect r = item.graphic->rectTransform()->rect();
        if (!r.Contains(local) || !item.graphic->HitTestLocal(local)) {
            continue;
        }
        hits.push_back({item.graphic->gameObject(), item.graphic, item.canvas, i, screenPoint, local});
    }
    return hits;
}

} // namespace engine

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
#include "engine/world/Renderer2D.h"
#include "engine/world/SortingLayers.h"
#include "engine/world/WorldDrawContext.h"
#include "engine/world/WorldRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Solves localToScreen * (u, v, 0) = point for u, v (an orthographic view along z).
std::optional<Vec2> SolveLocalPoint(const Mat4& m, Vec2 up) {
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
    float det = a * d - b * c;
    if (std::abs(det) < 1e-6f) {
        return std::nullopt;
    }
    float px = up.x - m.at(0, 3), py = up.y - m.at(1, 3);
    return Vec2{(d * px - b * py) / det, (a * py - c * px) / det};
}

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
            // the 2D world and the UI, in their shared order, over the background colour
            Render(*r, Rgba8{static_cast<uint8_t>(std::lround(g_clear.r * 255)),
                             static_cast<uint8_t>(std::lround(g_clear.g * 255)),
                             static_cast<uint8_t>(std::lround(g_clear.b * 255)), 255});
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

namespace {

// A canvas drawn through the camera takes its place in the 2D world's order: the top canvas of its
// tree decides how it is drawn.
bool DrawnThroughCamera(const Canvas* canvas) {
    const Canvas* top = canvas;
    for (GameObject* o = canvas->gameObject()->parent(); o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            top = c;
        }
    }
    return top->renderMode == RenderMode::ScreenSpaceCamera;
}

// Sorting key of the 2D world: sorting layer, then order. Camera canvases sit on the default layer.
std::pair<int, int> WorldKey(const Renderer2D* r) {
    return {r->SortingLayerValue(), r->sortingOrder};
}
std::pair<int, int> WorldKey(const Canvas* c) {
    return {SortingLayers::ValueOf("Default"), c->sortingOrder};
}

class ItemPainter {
public:
    explicit ItemPainter(Renderer& renderer) : renderer_(renderer), flip_(ScreenFlip()) {}

    void Paint(const UiDrawItem& item) {
        if (HiddenMaskGraphic(item)) {
            return;
        }
        if (!clipSet_ || item.clip != currentClip_) {
            currentClip_ = item.clip;
            clipSet_ = true;
            if (item.clip) {
                PixelRect pr{static_cast<int>(std::floor(item.clip->x)),
                             static_cast<int>(std::floor(item.clip->y)),
                             static_cast<int>(std::ceil(item.clip->width)),
                             static_cast<int>(std::ceil(item.clip->height))};
                renderer_.SetClip(pr);
            } else {
                renderer_.SetClip(std::nullopt);
            }
        }
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) {
            return;
        }
        DrawContext ctx;
        ctx.renderer = &renderer_;
        ctx.localToPixels = flip_ * item.localToScreen;
        ctx.alpha = item.alpha;
        item.graphic->Draw(ctx);
    }
    // The world draws unclipped; the next item sets its clip again.
    void Unclip() {
        renderer_.SetClip(std::nullopt);
        clipSet_ = false;
    }

private:
    Renderer& renderer_;
    Mat4 flip_;
    std::optional<Rect> currentClip_;
    bool clipSet_ = false;
};

// Whether the item paints every pixel of a width x height target opaquely, so that nothing drawn
// before it can show.
bool CoversTarget(const UiDrawItem& item, int width, int height) {
    if (item.alpha < 1 || HiddenMaskGraphic(item)) {
        return false;
    }
    const std::optional<Rect> local = item.graphic->OpaqueLocalRect();
    if (!local) {
        return false;
    }
    const Mat4& m = item.localToScreen;
    if (m.at(0, 1) != 0 || m.at(1, 0) != 0) {
        return false; // turned or sheared: not an upright rectangle on the screen
    }
    const Vec3 a = m.TransformPoint({local->x, local->y, 0});
    const Vec3 b = m.TransformPoint({local->x + local->width, local->y + local->height, 0});
    const Rect onScreen{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    const auto covers = [&](const Rect& r) {
        constexpr float slack = 0.01f;
        return r.x <= slack && r.y <= slack && r.x + r.width >= width - slack &&
               r.y + r.height >= height - slack;
    };
    return covers(onScreen) && (!item.clip || covers(*item.clip));
}

// The last item, in drawing order, that covers the whole target.
std::optional<std::size_t> LastCover(const std::vector<const UiDrawItem*>& items, int width, int height) {
    for (std::size_t i = items.size(); i-- > 0;) {
        if (CoversTarget(*items[i], width, height)) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

// Camera canvases and the 2D world's renderers draw together by sorting order (a renderer ordered
// above a camera canvas draws over it, one at the same order or below under it); overlay and
// world-space canvases then draw on top of both, in their own order. What lies wholly under an
// opaque graphic covering the whole target (a full-screen page's background) is not drawn, nor
// is the clear.
void UiSystem::Render(Renderer& renderer, std::optional<Rgba8> clear) {
    Layout();
    const int width = renderer.Width(), height = renderer.Height();
    const auto canvases = Canvas::SortedRootCanvases();
    const auto walk = [](Canvas* canvas, std::vector<UiDrawItem>& out) {
        Mat4 view = canvas->renderMode == RenderMode::WorldSpace ? Canvas::WorldView() : Mat4::Identity();
        Walk(canvas->gameObject(), canvas, view, {}, out);
    };
    // The overlay canvases draw last, in their order: walked from the top down, the walk stops at
    // the first that covers the target, since nothing drawn before it shows.
    std::vector<std::vector<UiDrawItem>> overlayItems;
    bool covered = false;
    for (std::size_t i = canvases.size(); i-- > 0 && !covered;) {
        if (DrawnThroughCamera(canvases[i])) {
            continue;
        }
        auto& items = overlayItems.emplace_back();
        walk(canvases[i], items);
        std::vector<const UiDrawItem*> pointers;
        for (const auto& item : items) {
            pointers.push_back(&item);
        }
        if (auto cover = LastCover(pointers, width, height)) {
            items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(*cover));
            covered = true;
        }
    }
    std::vector<const UiDrawItem*> overlay;
    for (auto it = overlayItems.rbegin(); it != overlayItems.rend(); ++it) {
        for (const auto& item : *it) {
            overlay.push_back(&item);
        }
    }
    std::vector<UiDrawItem> cameraItems;
    if (!covered) {
        for (Canvas* canvas : canvases) {
            if (DrawnThroughCamera(canvas)) {
                walk(canvas, cameraItems);
            }
        }
    }
    std::vector<const UiDrawItem*> camera;
    for (const auto& item : cameraItems) {
        camera.push_back(&item);
    }
    // Covered, the 2D world does not show either.
    const auto world = covered ? std::vector<Renderer2D*>{} : WorldRenderer::SortedRenderers();
    std::size_t nextWorld = 0;
    std::size_t firstCamera = 0;
    if (covered) {
        // nothing under the cover is drawn, not even the clear
    } else if (auto cameraCover = LastCover(camera, width, height)) {
        // The world's renderers drawn before the covering canvas are hidden by it too.
        firstCamera = *cameraCover;
        const auto key = WorldKey(camera[firstCamera]->canvas);
        while (nextWorld < world.size() && WorldKey(world[nextWorld]) <= key) {
            ++nextWorld;
        }
    } else if (clear) {
        renderer.Clear(*clear);
    }
    ItemPainter painter(renderer);
    auto drawWorldUpTo = [&](std::optional<std::pair<int, int>> key) {
        std::vector<Renderer2D*> batch;
        while (nextWorld < world.size() && (!key || WorldKey(world[nextWorld]) <= *key)) {
            batch.push_back(world[nextWorld++]);
        }
        if (batch.empty()) {
            return;
        }
        painter.Unclip();
        // A renderer inside a camera canvas is laid out in that canvas's screen space, so it is
        // drawn on the screen where its canvas draws; the others go through the cameras.
        std::vector<Renderer2D*> run;
        auto flush = [&] {
            if (!run.empty()) {
                WorldRenderer::Render(renderer, run);
                run.clear();
            }
        };
        for (Renderer2D* r : batch) {
            Canvas* canvas = r->gameObject()->GetComponentInParent<Canvas>();
            if (canvas && DrawnThroughCamera(canvas)) {
                flush();
                WorldDrawContext onScreen;
                onScreen.renderer = &renderer;
                onScreen.worldToPixels = ScreenFlip();
                r->Draw(onScreen);
            } else {
                run.push_back(r);
            }
        }
        flush();
    };
    const Canvas* current = nullptr;
    for (std::size_t i = firstCamera; i < camera.size(); ++i) {
        if (camera[i]->canvas != current) {
            current = camera[i]->canvas;
            drawWorldUpTo(WorldKey(current));
        }
        painter.Paint(*camera[i]);
    }
    drawWorldUpTo(std::nullopt);
    for (const UiDrawItem* item : overlay) {
        painter.Paint(*item);
    }
    renderer.SetClip(std::nullopt);
}

std::optional<Vec2> UiSystem::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                 Vec2 screenPoint) {
    Layout();
    const Canvas* root = nullptr;
    for (const GameObject* o = rect.gameObject(); o; o = o->parent()) {
        if (const auto* canvas = o->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    Mat4 view = root && root->renderMode == RenderMode::WorldSpace ? Canvas::WorldView() : Mat4::Identity();
    Vec2 up{screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y};
    return SolveLocalPoint(view * rect.gameObject()->transform().LocalToWorld(), up);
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
        std::optional<Vec2> solved = SolveLocalPoint(item.localToScreen, up);
        if (!solved) {
            continue;
        }
        Vec2 local = *solved;
        Rect r = item.graphic->rectTransform()->rect();
        if (!r.Contains(local) || !item.graphic->HitTestLocal(local)) {
            continue;
        }
        hits.push_back({item.graphic->gameObject(), item.graphic, item.canvas, i, screenPoint, local});
    }
    return hits;
}

} // namespace engine

/*
 * Keeps a list of enabled canvases and sizes the screen-space roots among them. OnEnable and
 * OnDisable maintain the list, and SortedRootCanvases filters and orders it for drawing. The list,
 * the enable counter and the world view are shared by all canvases in the process.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
std::uint64_t g_enableCounter = 0;
Mat4 g_worldView;
} // namespace

void Canvas::Awake() {
    RectOf(gameObject());
    UiSystem::Install();
    // Size at once, so rectangles built right after creation have the screen to refer to.
    ApplyScreenRect();
}

void Canvas::OnEnable() {
    // Enabling a canvas again gives it a higher number, so it moves above others with an equal
    // sortingOrder.
    enableOrder_ = ++g_enableCounter;
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Searching from the parent keeps the canvas itself from counting as its own ancestor.
bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

float Canvas::EffectiveScale() const {
    if (renderMode == RenderMode::WorldSpace) {
        return 1;
    }
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        return scaler->ScaleFor(Screen::width(), Screen::height());
    }
    return scaleFactor > 0 ? scaleFactor : 1;
}

void Canvas::ApplyScreenRect() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) {
        return;
    }
    // A 1920x1080 screen at scale 2 gives a 960x540 rectangle, which the local scale of 2 brings
    // back to full size. With a centred pivot and both anchors at the corner, the position is half
    // the screen, 960 and 540.
    float s = EffectiveScale();
    auto* rt = RectOf(gameObject());
    auto sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta({sw / s, sh / s});
    rt->setAnchoredPosition({sw / 2, sh / 2});
    auto& t = gameObject()->transform();
    t.setLocalScale({s, s, 1});
    t.setLocalEulerAngles({0, 0, 0});
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Layout();
}

std::vector<Canvas*> Canvas::SortedRootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Enabled()) {
        if (c->IsAlive() && c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting)) {
            roots.push_back(c);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->enableOrder_ < b->enableOrder_;
    });
    return roots;
}

void Canvas::SetWorldView(const Mat4& view) {
    g_worldView = view;
}

const Mat4& Canvas::WorldView() {
    return g_worldView;
}

} // namespace engine

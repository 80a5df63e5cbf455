/*
 * Shared steps for layout groups: collect the children that take part, measure them, turn the
 * alignment into factors and write each child's anchors, size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    GameObject* go = gameObject();
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (child && child->IsAlive() && child->activeSelf()) {
            out.push_back(RectOf(child));
        }
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) const {
    Vec2 pivot = child->pivot();
    child->setAnchors({0, 1}, {0, 1});
    child->setSizeDelta({w, h});
    // The position set is that of the pivot, y upwards: x 10, y 20, size 100 x 40 and a central
    // pivot give (60, -40).
    child->setAnchoredPosition({x + pivot.x * w, -(y + (1 - pivot.y) * h)});
}

Vec2 LayoutGroup::AlignmentFactor() const {
    int a = static_cast<int>(childAlignment);
    // Relies on the anchors being numbered row by row, three to a row: value 5 gives (1, 0.5),
    // right and middle.
    return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

Vec2 LayoutGroup::ChildSize(RectTransform* child) {
    // An enabled fitter replaces the current size only on the axes set to PreferredSize.
    if (auto* fitter = child->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        Vec2 current = child->rect().size();
        Vec2 preferred = fitter->PreferredSize();
        return {fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize ? preferred.x : current.x,
                fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize ? preferred.y : current.y};
    }
    return child->rect().size();
}

} // namespace engine

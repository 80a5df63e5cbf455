/*
 * Collects the colliders under a world point and orders them so that the one drawn last comes
 * first. The single-point query is the head of that list, so both agree on what is on top.
 */
#include "engine/world/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Renderer2D.h"

#include <algorithm>
#include <climits>

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint) {
    struct Hit {
        Collider2D* collider;
        bool rendered;
        int layer, order;
    };
    std::vector<Hit> hits;
    for (Collider2D* c : GameObject::FindObjectsOfType<Collider2D>()) {
        if (!c->isActiveAndEnabled() || !c->OverlapPoint(worldPoint)) {
            continue;
        }
        Renderer2D* r = c->SortingRenderer();
        hits.push_back(
            {c, r != nullptr, r ? r->SortingLayerValue() : INT_MIN, r ? r->sortingOrder : INT_MIN});
    }
    // Hierarchy order is the found order; a stable sort by the drawing key
    // puts the last-drawn first once reversed.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Unrendered hits sort first and so end up last after the reversal; without this test they
        // would tie with a renderer whose keys are both INT_MIN.
        if (a.rendered != b.rendered) {
            return !a.rendered;
        }
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<Collider2D*> out;
    // Walking backwards also reverses ties, so of two equal keys the one later in the hierarchy
    // comes first.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        out.push_back(it->collider);
    }
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint) {
    auto all = OverlapPointAll(worldPoint);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine

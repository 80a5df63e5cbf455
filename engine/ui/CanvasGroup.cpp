/*
 * Folds the enabled groups from an object upwards into one state, for example alphas 0.5 and 0.5
 * into 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

GroupState GroupStateOf(const GameObject* object) {
    GroupState s;
    for (const GameObject* o = object; o; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) {
                continue;
            }
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // The ignoring group's own values are already merged, so only what comes after it is
            // skipped.
            if (g->ignoreParentGroups) {
                return s;
            }
        }
    }
    return s;
}

} // namespace engine

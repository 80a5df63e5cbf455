/*
 * Applies one shared flag to the listed objects, skipping references that no longer resolve.
 */
#include "core/layout/SetSceneObjectsActive.h"

namespace marivel {

void SetSceneObjectsActive::SetActive() {
    for (const auto& object : objects) {
        if (auto* target = object.Get()) {
            target->SetActive(active);
        }
    }
}

} // namespace marivel

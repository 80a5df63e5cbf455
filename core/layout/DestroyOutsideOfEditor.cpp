/*
 * Destroys the whole object, not just this component, without any condition.
 */
#include "core/layout/DestroyOutsideOfEditor.h"

#include "engine/core/GameObject.h"

namespace marivel {

void DestroyOutsideOfEditor::Awake() {
    engine::Destroy(gameObject());
}

} // namespace marivel

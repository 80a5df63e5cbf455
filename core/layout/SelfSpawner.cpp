/*
 * Swaps the object for its variant when the current text direction differs from the one it was
 * built for, then destroys the original.
 */
#include "core/layout/SelfSpawner.h"

#include "core/LocalizationManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace marivel {

void SelfSpawner::Start() {
    // A variant that carries this component with the matching flag stops here, so the swap does
    // not repeat.
    if (LocalizationManager::IsTextRightToLeft() == rightToLeft) {
        return;
    }
    engine::Transform* spawned = PrefabCacher::CreateInstance<engine::Transform>(spawnKey, nullptr);
    if (spawned) {
        engine::GameObject& object = spawned->gameObject();
        const bool laidOut = object.GetComponent<engine::RectTransform>() != nullptr;
        object.SetParent(gameObject()->parent(), !laidOut);
        object.SetAsLastSibling();
        if (auto* rect = object.GetComponent<engine::RectTransform>()) {
            rect->ApplyLayout();
        }
    }
    engine::Destroy(gameObject());
}

} // namespace marivel

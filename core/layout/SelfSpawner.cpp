#include "core/layout/SelfSpawner.h"

#include "core/LocalizationManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"

namespace marivel {

void SelfSpawner::Start() {
    if (LocalizationManager::IsTextRightToLeft() == rightToLeft) {
        return;
    }
    engine::Transform* spawned = PrefabCacher::CreateInstance<engine::Transform>(spawnKey, nullptr);
    if (spawned) {
        spawned->gameObject().SetParent(gameObject()->parent(), true);
        spawned->gameObject().SetAsLastSibling();
    }
    engine::Destroy(gameObject());
}

} // namespace marivel

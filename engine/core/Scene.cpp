/*
 * Lists the living root objects of a scene.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

// Defined here because destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& root : roots_) {
        if (root->IsAlive()) {
            out.push_back(root.get());
        }
    }
    return out;
}

} // namespace engine

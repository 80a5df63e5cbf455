#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace marivel::memorymatch {

// Destroys every child of `parent` at once, so what is built next is laid out alone.
inline void DestroyChildrenNow(engine::GameObject* parent) {
    if (!parent) {
        return;
    }
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        children.push_back(parent->GetChild(i));
    }
    for (auto* child : children) {
        engine::DestroyImmediate(child);
    }
}

} // namespace marivel::memorymatch

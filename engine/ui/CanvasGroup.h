#pragma once

#include "engine/core/Component.h"

namespace engine {

// Alpha and interaction switches for a whole subtree: alphas multiply down
// the tree, and interactable / blocksRaycasts are off below any group that
// turns them off (unless a group ignores its parents' groups).
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    std::string TypeName() const override { return "CanvasGroup"; }
};

// The combined effect of every group above and on an object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* object);

} // namespace engine

/*
 * Passes a leader's scroll position on to this object's own scroll view while the component is
 * enabled. OnEnable finds the leader, listens to it and copies its position once; OnDisable takes
 * the listener away again, so each enable starts afresh.
 */
#include "map/ParallaxScrollController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace marivel {

void ParallaxScrollController::Awake() {
    if (!_myScrollRect) {
        _myScrollRect = engine::Ref<engine::ScrollRect>(gameObject()->GetComponent<engine::ScrollRect>());
    }
}

void ParallaxScrollController::OnEnable() {
    if (!leaderRect) {
        engine::GameObject* parent = gameObject()->parent();
        engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
        if (grandparent) {
            for (auto* child : grandparent->children()) {
                if (child->name() == "ScrollCanvas" && child->childCount() > 0) {
                    leaderRect = engine::Ref<engine::ScrollRect>(
                        child->GetChild(0)->GetComponent<engine::ScrollRect>());
                    break;
                }
            }
        }
    }
    auto* leader = leaderRect.Get();
    if (!leader) {
        return;
    }
    engine::Ref<ParallaxScrollController> self(this);
    listener_ = leader->onValueChanged.AddListener([self](engine::Vec2 position) {
        if (auto* layer = self.Get()) {
            layer->UpdatePosition(position);
        }
    });
    // Kept apart from leaderRect, which is public and can change while the component is enabled:
    // OnDisable must remove the listener from the view it was added to.
    listeningTo_ = leaderRect;
    // The listener hears later changes, so the layer catches up with the current position here.
    UpdatePosition(leader->normalizedPosition());
}

void ParallaxScrollController::OnDisable() {
    if (auto* leader = listeningTo_.Get(); leader && listener_) {
        leader->onValueChanged.RemoveListener(listener_);
    }
    listener_ = 0;
    listeningTo_ = nullptr;
}

void ParallaxScrollController::UpdatePosition(engine::Vec2 newPosition) {
    if (auto* mine = _myScrollRect.Get()) {
        mine->setNormalizedPosition(newPosition);
    }
}

} // namespace marivel

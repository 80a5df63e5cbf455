#pragma once

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystem.h"

#include <map>
#include <vector>

namespace engine {

class GameObject;

// Routes the pointer feed to the UI: each frame (input phase) it takes the
// frame's pointer events, raycasts the canvases and sends down, up, click and
// drag events to the handlers of the top-most hit (graphics that take
// raycasts, under groups that block them, inside their masks). It also holds
// the selected object (the focused control).
class EventSystem {
public:
    static EventSystem& current();

    // Pixels a pointer moves before a drag begins.
    float pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Selects obj (null deselects): the old selection gets OnDeselect, the new OnSelect.
    void SetSelectedGameObject(GameObject* obj);

    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const {
        return UiSystem::RaycastAll(screenPoint);
    }
    bool IsPointerOverGameObject() const;

    // Handles this frame's pointer events (called by the input phase).
    void Process();
    // Forgets presses, drags and the selection (engine reset, tests).
    void Reset();

    // The nearest object from go upwards with an enabled component of
    // interface H, and that component.
    template <class H> static H* FindHandler(GameObject* go, GameObject** owner = nullptr);

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> press, drag;
    };
    void OnDown(int id, Vec2 p);
    void OnMove(int id, Vec2 p);
    void OnUp(int id, Vec2 p);

    Ref<GameObject> selected_;
    std::map<int, PointerState> pointers_;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class H> H* EventSystem::FindHandler(GameObject* go, GameObject** owner) {
    for (GameObject* o = go; o; o = o->parent()) {
        if (!o->IsAlive() || !o->activeInHierarchy()) {
            continue;
        }
        for (Component* c : o->AllComponents()) {
            if (!c->IsAlive() || !c->enabled()) {
                continue;
            }
            if (auto* h = dynamic_cast<H*>(c)) {
                if (owner) {
                    *owner = o;
                }
                return h;
            }
        }
    }
    return nullptr;
}

} // namespace engine

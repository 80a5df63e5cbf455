/*
 * Turns the frame's pointer events into handler calls on UI objects and tracks one selected
 * object. Each finger has its own state, created on Down, updated on Move and removed on Up, so
 * several fingers can press and drag independently. Down records the press and drag targets that
 * the later phases use. Moves and releases of a finger with no recorded Down are ignored.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/PointerInput.h"

namespace engine {

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
    GameObject* old = selected_.Get();
    if (old == obj) {
        return;
    }
    // The new selection is stored before any handler runs, so an OnDeselect that queries or
    // changes it works on the current state.
    selected_ = obj;
    if (old) {
        for (Component* c : old->AllComponents()) {
            if (auto* h = dynamic_cast<DeselectHandler*>(c); h && c->IsAlive()) {
                h->OnDeselect();
            }
        }
    }
    // An OnDeselect handler may have selected something else; this check then skips the outdated
    // OnSelect calls.
    if (obj && selected_.Get() == obj) {
        for (Component* c : obj->AllComponents()) {
            if (auto* h = dynamic_cast<SelectHandler*>(c); h && c->IsAlive() && c->enabled()) {
                h->OnSelect();
            }
        }
    }
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(PointerInput::LastPosition()).empty();
}

// Clears the state silently: no deselect, release or end-drag handlers are called.
void EventSystem::Reset() {
    selected_ = nullptr;
    pointers_.clear();
}

void EventSystem::Process() {
    for (auto& e : PointerInput::FrameEvents()) {
        switch (e.phase) {
        case PointerInput::Phase::Down:
            OnDown(e.fingerId, e.position);
            break;
        case PointerInput::Phase::Move:
            OnMove(e.fingerId, e.position);
            break;
        case PointerInput::Phase::Up:
            OnUp(e.fingerId, e.position);
            break;
        }
    }
}

void EventSystem::OnDown(int id, Vec2 p) {
    auto& s = pointers_[id];
    s = PointerState{};
    s.data.pointerId = id;
    s.data.position = s.data.pressPosition = p;
    auto hits = RaycastAll(p);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    s.data.pointerEnter = hit;
    s.data.eligibleForClick = true;

    GameObject* pressObject = nullptr;
    if (auto* h = FindHandler<PointerDownHandler>(hit, &pressObject)) {
        s.data.pointerPress = pressObject;
        h->OnPointerDown(s.data);
    } else {
        // With no press handler, the click handler's object becomes the press target, so a control
        // that only handles clicks can still match on release.
        FindHandler<PointerClickHandler>(hit, &pressObject);
        s.data.pointerPress = pressObject;
    }
    s.press = s.data.pointerPress;

    GameObject* selectable = nullptr;
    FindHandler<SelectHandler>(hit, &selectable);
    // Pressing where no select handler is found passes null and so clears the selection.
    SetSelectedGameObject(selectable);

    GameObject* dragObject = nullptr;
    if (FindHandler<DragHandler>(hit, &dragObject)) {
        s.drag = dragObject;
        s.data.pointerDrag = dragObject;
    }
}

void EventSystem::OnMove(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        return;
    }
    auto& s = it->second;
    // The delta must be taken before the position is overwritten, or it would be zero.
    s.data.delta = p - s.data.position;
    s.data.position = p;
    GameObject* drag = s.drag.Get();
    if (!drag) {
        return;
    }
    // Distance is measured from the press point, so slow movement adds up. The move that crosses
    // the threshold sends both OnBeginDrag and OnDrag.
    if (!s.data.dragging && Vec2::Distance(p, s.data.pressPosition) >= pixelDragThreshold) {
        s.data.dragging = true;
        // Dragging a different object than the one pressed, such as a container around a button,
        // cancels the click; if they are the same object, the click remains possible.
        if (s.press.Get() != drag) {
            s.data.eligibleForClick = false;
        }
        if (auto* h = FindHandler<BeginDragHandler>(drag)) {
            h->OnBeginDrag(s.data);
        }
    }
    if (s.data.dragging) {
        if (auto* h = FindHandler<DragHandler>(drag)) {
            h->OnDrag(s.data);
        }
    }
}

void EventSystem::OnUp(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        return;
    }
    // The state is copied and erased first, so handlers that call Reset cannot invalidate what
    // this method is still using.
    PointerState s = it->second;
    pointers_.erase(it);
    s.data.delta = p - s.data.position;
    s.data.position = p;
    GameObject* press = s.press.Get();
    if (press) {
        if (auto* h = FindHandler<PointerUpHandler>(press)) {
            h->OnPointerUp(s.data);
        }
    }
    auto hits = RaycastAll(p);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    GameObject* clickObject = nullptr;
    auto* click = FindHandler<PointerClickHandler>(hit, &clickObject);
    // The press target is fetched again because OnPointerUp has run in the meantime and may have
    // affected it.
    press = s.press.Get();
    // A click needs the release to land on the same object that was pressed; sliding off before
    // lifting gives none.
    if (click && press && clickObject == press && s.data.eligibleForClick) {
        s.data.clickCount = 1;
        click->OnPointerClick(s.data);
    }
    GameObject* drag = s.drag.Get();
    // OnEndDrag comes after any click, and only if the threshold was crossed, so it pairs with an
    // earlier drag start.
    if (drag && s.data.dragging) {
        if (auto* h = FindHandler<EndDragHandler>(drag)) {
            h->OnEndDrag(s.data);
        }
    }
}

} // namespace engine

/*
 * Runs the component hooks and the destruction of objects from one shared state reached through
 * S(). Enabling a component puts it in the update list and, if it has not started yet, in the
 * start queue; disabling blanks its slot instead of shifting the list. Destruction runs the
 * closing hooks, marks the targets dead and hands their ownership to the dead lists, which keep
 * the memory until FreeGraveyard. Hooks can call back into these functions, so loops go by index,
 * test flags again after a hook, or work on a list that was moved out first.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

struct Timer {
    Ref<Component> host;
    double due = 0;
    std::function<void()> action;
};

// The update list holds raw pointers, and a component remembers its index there in updateSlot_. A
// null entry is a hole left by Disable, counted in holes until Compact removes it.
struct LifecycleState {
    std::vector<Component*> updateList;
    std::size_t holes = 0;
    bool iterating = false;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<Timer> timers;
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
};

LifecycleState& S() {
    static LifecycleState state;
    return state;
}

// Forgives rounding in the clock: a timer due at 0.3 already fires when the time reads 0.2999999.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

// Closes the holes and renumbers, so that updateSlot_ matches the index again: [A, null, B]
// becomes [A, B] and B's slot goes from 2 to 1. It does nothing during a pass, where shifting
// entries would make the loop skip components.
void Lifecycle::Compact() {
    auto& s = S();
    if (s.holes == 0 || s.iterating) {
        return;
    }
    std::erase(s.updateList, nullptr);
    for (std::size_t i = 0; i < s.updateList.size(); ++i) {
        s.updateList[i]->updateSlot_ = static_cast<int>(i);
    }
    s.holes = 0;
}

void Lifecycle::LogHookFailure(Component& component, const char* hook, const char* what) {
    if (!what) {
        Log::Error(component.TypeName() + "." + hook + " failed with an unknown error");
        return;
    }
    Log::Error(component.TypeName() + "." + hook + " on '" +
               (component.gameObject() ? component.gameObject()->Path() : std::string("?")) +
               "' failed: " + what);
}

// The flag is set before any hook because AwakeAndEnable enables a component only under an active
// object. Components come before children. The flag is tested again on each turn, since a hook may
// have deactivated the object, and a nested Deactivate must not be undone for the rest of the
// tree.
void Lifecycle::Activate(GameObject& object) {
    object.activeInHierarchy_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (!object.activeInHierarchy_ || !object.IsAlive()) {
            return;
        }
        if (c->IsAlive()) {
            AwakeAndEnable(*c);
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject* child = object.children_[i].get();
        if (!object.activeInHierarchy_) {
            return;
        }
        // A child switched off by its own flag stays off with its subtree, and one that a hook has
        // already activated is not activated twice.
        if (child->IsAlive() && child->activeSelf_ && !child->activeInHierarchy_) {
            Activate(*child);
        }
    }
}

// The flag falls first, so OnDisable already sees an inactive object. Routines are stopped here
// but timers are not cancelled, so a delayed call can still run while its host is inactive.
void Lifecycle::Deactivate(GameObject& object) {
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->IsAlive()) {
            Disable(*c);
            Routines::StopAllOn(c);
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject* child = object.children_[i].get();
        if (child->IsAlive() && child->activeInHierarchy_) {
            Deactivate(*child);
        }
    }
}

// The awoken flag is set before the call, so re-entry cannot run Awake twice. Everything else is
// tested afterwards, because Awake may disable or destroy the component or deactivate its object.
void Lifecycle::AwakeAndEnable(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        SafeCall(c, "Awake", [&] { c.Awake(); });
    }
    if (c.IsAlive() && c.enabled_ && c.gameObject_->activeInHierarchy_ && !c.enableCalled_) {
        Enable(c);
    }
}

void Lifecycle::Enable(Component& c) {
    if (c.enableCalled_) {
        return;
    }
    auto& s = S();
    // The component is registered before OnEnable runs, so a Disable made inside that hook finds a
    // slot to blank.
    c.enableCalled_ = true;
    c.updateSlot_ = static_cast<int>(s.updateList.size());
    s.updateList.push_back(&c);
    // Switching off and on before the first Start queues a component twice; RunStarts skips the
    // second entry by its started flag.
    if (!c.started_) {
        s.pendingStarts.emplace_back(&c);
    }
    SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
    if (!c.enableCalled_) {
        return;
    }
    auto& s = S();
    c.enableCalled_ = false;
    // Blanking the slot instead of erasing it keeps the other slots, and the index of a running
    // pass, valid.
    if (c.updateSlot_ >= 0) {
        s.updateList[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
        c.updateSlot_ = -1;
        ++s.holes;
    }
    SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
}

// Nothing runs while the tree is collected, so its lists are read in place.
void Lifecycle::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto& child : object.children_) {
        if (child->IsAlive()) {
            CollectTree(*child, out);
        }
    }
}

void Lifecycle::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) {
        return;
    }
    if (auto* c = dynamic_cast<Component*>(target)) {
        Disable(*c);
        Routines::StopAllOn(c);
        CancelTimers(c);
        if (c->awoken_) {
            SafeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
        // A hook may have led to a nested call that already finished this component.
        if (!c->IsAlive()) {
            return;
        }
        c->MarkDestroyed();
        GameObject* owner = c->gameObject_;
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Ownership leaves the list before the erase, so the component survives its removal
            // and pointers further up the call stack stay valid until the graveyard is freed.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            owner->NoteTreeChange();
            Bury(std::move(owned));
        }
        return;
    }
    auto* object = dynamic_cast<GameObject*>(target);
    if (!object) {
        return;
    }
    // Every OnDisable in the active part of the tree runs before the first OnDestroy below.
    if (object->activeInHierarchy_) {
        Deactivate(*object);
    }
    // The tree is listed beforehand, so hooks that change the hierarchy do not disturb the walk.
    // Parents precede children, hence OnDestroy runs from the top down.
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    for (GameObject* o : tree) {
        for (auto* c : o->AllComponents()) {
            Routines::StopAllOn(c);
            CancelTimers(c);
            if (c->awoken_) {
                SafeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            c->MarkDestroyed();
        }
    }
    if (!object->IsAlive()) {
        return;
    }
    for (GameObject* o : tree) {
        o->MarkDestroyed();
    }
    // Only the top object changes owner; its descendants are still held by their parents' child
    // lists and are buried with it.
    if (std::unique_ptr<GameObject> owned = object->DetachFromOwner()) {
        Bury(std::move(owned));
    }
}

// A positive delay becomes a timer without a host. Its Ref makes the action do nothing if the
// target dies earlier; otherwise the target joins the queue when due, so destruction still waits
// for RunDeferredDestruction.
void Lifecycle::DestroyLater(Object* target, float delaySeconds) {
    if (!target || !target->IsAlive()) {
        return;
    }
    if (delaySeconds > 0) {
        Ref<Object> ref(target);
        S().timers.push_back({nullptr, Time::time() + delaySeconds, [ref] {
                                  if (ref) {
                                      DestroyLater(ref.Get(), 0);
                                  }
                              }});
        return;
    }
    S().pendingDestroy.emplace_back(target);
}

void Lifecycle::RunStarts() {
    auto& s = S();
    // The queue is taken over first, so a component enabled by a Start hook waits in the new queue
    // for the next call.
    auto pending = std::move(s.pendingStarts);
    s.pendingStarts.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->started_) {
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            continue; // queued again when it is next enabled
        }
        c->started_ = true;
        SafeCall(*c, "Start", [&] { c->Start(); });
    }
}

void Lifecycle::RunOnUpdateList(const char* hook, void (Component::*call)()) {
    auto& s = S();
    s.iterating = true;
    std::size_t n = s.updateList.size(); // components enabled during the pass wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Read by index each time, since a hook that enables a component may reallocate the
        // vector. Components that have not had Start yet get no updates.
        Component* c = s.updateList[i];
        if (c && c->started_) {
            SafeCall(*c, hook, [c, call] { (c->*call)(); });
        }
    }
    s.iterating = false;
    Compact();
}

void Lifecycle::RunUpdates() {
    RunOnUpdateList("Update", &Component::Update);
}

void Lifecycle::RunLateUpdates() {
    RunOnUpdateList("LateUpdate", &Component::LateUpdate);
}

void Lifecycle::AddTimer(Component* host, double delaySeconds, std::function<void()> action) {
    S().timers.push_back({Ref<Component>(host), Time::time() + delaySeconds, std::move(action)});
}

void Lifecycle::CancelTimers(Component* host) {
    // Compares raw pointers, so it also matches a host that is already dead. A null host would
    // match the hostless timers of DestroyLater.
    std::erase_if(S().timers, [host](const Timer& t) { return t.host.Raw() == host; });
}

void Lifecycle::RunTimers() {
    auto& s = S();
    if (s.timers.empty()) {
        return;
    }
    double now = Time::time();
    // Due timers are moved out before any action runs, because actions may add or cancel timers.
    // They run in the order they were added, not by due time, and a timer added by an action waits
    // for the next call.
    std::vector<Timer> due;
    for (auto it = s.timers.begin(); it != s.timers.end();) {
        if (now + kTimeEpsilon >= it->due) {
            due.push_back(std::move(*it));
            it = s.timers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& timer : due) {
        // A host that was set but has died drops the call; a timer without a host runs regardless.
        if (timer.host.Raw() && !timer.host) {
            continue;
        }
        try {
            timer.action();
        } catch (const std::exception& e) {
            Log::Error(std::string("A delayed call failed: ") + e.what());
        }
    }
}

// Repeats until the queue stays empty, so a destruction requested by a closing hook happens in the
// same call. A target queued twice is destroyed once, as DestroyImmediate ignores dead ones.
void Lifecycle::RunDeferredDestruction() {
    auto& s = S();
    while (!s.pendingDestroy.empty()) {
        auto pending = std::move(s.pendingDestroy);
        s.pendingDestroy.clear();
        for (auto& ref : pending) {
            if (Object* o = ref.Get()) {
                DestroyImmediate(o);
            }
        }
    }
}

void Lifecycle::Bury(std::unique_ptr<GameObject> object) {
    S().deadObjects.push_back(std::move(object));
}

void Lifecycle::Bury(std::unique_ptr<Component> component) {
    S().deadComponents.push_back(std::move(component));
}

void Lifecycle::FreeGraveyard() {
    auto& s = S();
    // Freeing may run destructors that bury more; loop until empty.
    while (!s.deadObjects.empty() || !s.deadComponents.empty()) {
        // Both lists are moved out before anything is freed, so a Bury from a destructor never
        // touches a list being cleared.
        auto objects = std::move(s.deadObjects);
        auto components = std::move(s.deadComponents);
        s.deadObjects.clear();
        s.deadComponents.clear();
        components.clear();
        objects.clear();
    }
}

// Targets are gathered before the first call, so hooks may change the hierarchy, and the Refs drop
// components destroyed along the way. Inactive and disabled components are included once they have
// awoken.
void Lifecycle::Broadcast(const std::function<void(Component&)>& call) {
    std::vector<Ref<Component>> targets;
    GameObject::ForEachObject(true, [&](GameObject& o) {
        for (auto* c : o.AllComponents()) {
            if (c->awoken_) {
                targets.emplace_back(c);
            }
        }
        return true;
    });
    for (auto& ref : targets) {
        if (Component* c = ref.Get()) {
            call(*c);
        }
    }
}

void Lifecycle::BroadcastPause(bool paused) {
    Broadcast(
        [paused](Component& c) { SafeCall(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Lifecycle::BroadcastFocus(bool focused) {
    Broadcast([focused](Component& c) {
        SafeCall(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    });
}

void Lifecycle::BroadcastQuit() {
    Broadcast([](Component& c) { SafeCall(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

// Runs no hooks, and leaves the dead lists for FreeGraveyard.
void Lifecycle::Clear() {
    auto& s = S();
    s.updateList.clear();
    s.holes = 0;
    s.pendingStarts.clear();
    s.pendingDestroy.clear();
    s.timers.clear();
}

} // namespace engine

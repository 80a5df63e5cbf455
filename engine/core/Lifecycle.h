#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;

// Internal bookkeeping behind the component hooks: who gets Update, who still
// waits for Start, what is destroyed at the end of the frame, and the safe
// point where destroyed objects are freed. Used by GameObject, Component and
// the frame loop only.
class Lifecycle {
public:
    static void Activate(GameObject& object);
    static void Deactivate(GameObject& object);
    static void AwakeAndEnable(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);

    static void DestroyImmediate(Object* target);
    static void DestroyLater(Object* target, float delaySeconds);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunTimers();
    static void RunDeferredDestruction();
    static void FreeGraveyard();
    static void Broadcast(const std::function<void(Component&)>& call);
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    static void AddTimer(Component* host, double delaySeconds, std::function<void()> action);
    static void CancelTimers(Component* host);
    static void Clear();

    // Calls a hook, logging an exception instead of letting it escape. A template, so the
    // per-frame hooks build no std::function (whose closure would allocate for every component).
    template <class F> static void SafeCall(Component& component, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            LogHookFailure(component, hook, e.what());
        } catch (...) {
            LogHookFailure(component, hook, nullptr);
        }
    }
    // Logs a hook that threw (`what` null: not a std::exception).
    static void LogHookFailure(Component& component, const char* hook, const char* what);
    static void Bury(std::unique_ptr<GameObject> object);
    static void Bury(std::unique_ptr<Component> component);

private:
    static void Compact();
    // The object and its living descendants, in hierarchy order.
    static void CollectTree(GameObject& object, std::vector<GameObject*>& out);
    static void RunOnUpdateList(const char* hook, void (Component::*call)());
};

} // namespace engine

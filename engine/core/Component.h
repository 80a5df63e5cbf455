#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Lifecycle;

// Behaviour attached to a GameObject. Hooks, in the order the engine calls them:
//   Awake      once, when the object is (or first becomes) active in the hierarchy
//   OnEnable   each time the component becomes enabled and active
//   Start      once, before the component's first Update
//   Update, LateUpdate   every frame while enabled and active
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, when destroyed (only if Awake ran)
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit
// An exception escaping a hook is logged and the frame goes on.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The simple class name (no namespace), as logs and the type registry show it.
    virtual std::string TypeName() const;

    template <class T> T* GetComponent() const;

    // Routines run on this component: they stop when it is destroyed or its object deactivated.
    template <class T> RoutineHandle StartRoutine(Routine<T> routine) {
        return Routines::Start(std::move(routine), this);
    }
    template <class T> RoutineHandle StartRoutine(std::string name, Routine<T> routine) {
        return Routines::Start(std::move(routine), this, std::move(name));
    }
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopRoutine(const std::string& name) { Routines::StopByName(this, name); }
    void StopAllRoutines() { Routines::StopAllOn(this); }

    // Calls `action` after `seconds` of scaled time; cancelled when this component is destroyed.
    void Invoke(std::function<void()> action, float seconds);
    void CancelInvoke();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The app gained (true) or lost (false) the input focus.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Routines;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyRequested_ = false;
    int updateSlot_ = -1;
    std::vector<std::weak_ptr<detail::RoutineState>> routines_;
};

} // namespace engine

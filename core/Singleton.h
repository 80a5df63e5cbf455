#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace marivel {

// Base of scene components with a process-wide Instance: the last one created.
// Instance is not cleared when the component is destroyed; a destroyed
// instance tests as absent through the handle.
template <class T> class Singleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }
    static const engine::Ref<T>& InstanceRef() { return instance_; }

protected:
    void Awake() override { instance_ = engine::Ref<T>(static_cast<T*>(this)); }
    void OnApplicationQuit() override { engine::Destroy(gameObject()); }

    static inline engine::Ref<T> instance_{};
};

// A Singleton whose first instance survives scene loads. A later copy, made
// while the first is alive, destroys its own object (at the end of the
// frame) and leaves Instance as it was; the subclass's own creation code that
// follows still runs on the copy, so subclasses test IsDuplicate() where that matters.
template <class T> class SingletonPersistent : public Singleton<T> {
protected:
    void Awake() override {
        if (Singleton<T>::instance_ && Singleton<T>::instance_.Get() != this) {
            duplicate_ = true;
            engine::Destroy(this->gameObject());
            return;
        }
        engine::DontDestroyOnLoad(this->gameObject());
        Singleton<T>::Awake();
    }
    bool IsDuplicate() const { return duplicate_; }

private:
    bool duplicate_ = false;
};

} // namespace marivel

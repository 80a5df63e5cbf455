#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <stdexcept>

namespace marivel {

// The host of routines that must outlive the object that starts them, and of
// routines started by code without a component. It lives on the global-assets
// object, which survives scene loads.
class GlobalCoroutine : public engine::Component {
public:
    static GlobalCoroutine* instance() { return instance_.Get(); }

    // Starts the routine on the host; it runs to its first wait at once.
    template <class T> static void StartNew(engine::Routine<T> routine) {
        Host().StartRoutine(std::move(routine));
    }

    // A routine that, when awaited, starts `routine` on the host and waits until it ends.
    template <class T> static engine::Routine<> StartNewYield(engine::Routine<T> routine) {
        auto handle = Host().StartRoutine(std::move(routine));
        co_await handle;
    }

protected:
    void Awake() override { instance_ = engine::Ref<GlobalCoroutine>(this); }

private:
    static GlobalCoroutine& Host() {
        GlobalCoroutine* host = instance_.Get();
        if (!host) {
            throw std::logic_error("No global routine host exists");
        }
        return *host;
    }
    static inline engine::Ref<GlobalCoroutine> instance_{};
};

} // namespace marivel

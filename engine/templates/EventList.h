#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/templates/EventArg.h"
#include "engine/templates/Operation.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// An event of a component that template data binds to operations of other
// components (a button's click, a timer's end, an animation entry's end).
// Invoke calls the bound operations in order with their constant arguments,
// then the listeners code added, in the order they were added. Bindings whose
// target has been destroyed are skipped. The lists are walked over a snapshot,
// so a call that changes them only affects later invocations; an exception
// from a call stops the invocation and reaches the caller of Invoke.
class EventList {
public:
    struct Binding {
        Ref<Component> target;
        const Operation* operation = nullptr;
        std::vector<EventArg> args;
    };
    using Listener = std::function<void()>;

    // Binds the operation of that name of the target's registered type. False,
    // with a logged error, when the type is not registered, has no such
    // operation, or the arguments do not fit its parameters.
    bool AddBinding(Component* target, std::string_view operation, std::vector<EventArg> args = {});
    const std::vector<Binding>& bindings() const { return bindings_; }
    void ClearBindings() { bindings_.clear(); }

    int AddListener(Listener listener);
    bool RemoveListener(int id);
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke() const;
    bool empty() const { return bindings_.empty() && listeners_.empty(); }

    // Used by template instantiation, which has checked the binding already.
    void AddCheckedBinding(Binding binding) { bindings_.push_back(std::move(binding)); }

private:
    std::vector<Binding> bindings_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace engine

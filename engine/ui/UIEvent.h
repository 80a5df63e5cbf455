#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace engine {

// A widget's event (a button's click, a slider's value change): listeners run
// in the order they were added. AddListener returns an id for RemoveListener.
template <class... Args> class UIEvent {
public:
    using Id = typename Event<Args...>::Id;
    Id AddListener(std::function<void(Args...)> listener) { return event_.Subscribe(std::move(listener)); }
    bool RemoveListener(Id id) { return event_.Unsubscribe(id); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) const { event_.Invoke(args...); }
    std::size_t ListenerCount() const { return event_.Count(); }

private:
    Event<Args...> event_;
};

} // namespace engine

#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast notification. Subscribers are called in subscription order over
// a snapshot of the list, so subscribing or unsubscribing inside a dispatch
// only affects later dispatches. A throwing subscriber stops the dispatch and
// the error reaches the code that raised the event.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Subscribe(Handler handler) {
        Id id = nextId_++;
        subscribers_.push_back({id, std::move(handler)});
        return id;
    }
    // Removes one subscription; returns false when it was not subscribed.
    bool Unsubscribe(Id id) {
        for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it) {
            if (it->id == id) {
                subscribers_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Invoke(Args... args) const {
        if (subscribers_.empty()) {
            return;
        }
        auto snapshot = subscribers_;
        for (auto& subscriber : snapshot) {
            subscriber.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    std::size_t Count() const { return subscribers_.size(); }
    bool HasSubscribers() const { return !subscribers_.empty(); }
    void Clear() { subscribers_.clear(); }

private:
    struct Subscriber {
        Id id;
        Handler handler;
    };
    std::vector<Subscriber> subscribers_;
    Id nextId_ = 1;
};

// Unsubscribes when it goes out of scope; for members of objects that listen
// to a longer-lived event.
template <class... Args> class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), id_(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept
        : event_(std::exchange(o.event_, nullptr)), id_(o.id_) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        Reset();
        event_ = std::exchange(o.event_, nullptr);
        id_ = o.id_;
        return *this;
    }
    ~ScopedSubscription() { Reset(); }
    void Reset() {
        if (event_) {
            event_->Unsubscribe(id_);
            event_ = nullptr;
        }
    }

private:
    Event<Args...>* event_ = nullptr;
    typename Event<Args...>::Id id_ = 0;
};

} // namespace engine

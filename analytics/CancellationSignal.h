#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace marivel::analytics {

// A cancellation request shared between the main thread and one piece of
// background work. Waiting on it ends early once it is cancelled, so stopped
// loops never keep a thread asleep for minutes.
class CancellationSignal {
public:
    void Cancel() {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        changed_.notify_all();
    }
    bool IsCancelled() const { return cancelled_.load(); }
    // The flag itself, for requests that look at it while they run.
    const std::atomic<bool>* Flag() const { return &cancelled_; }

    // Sleeps for the duration or until cancelled; true when cancelled.
    bool WaitFor(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, duration, [this] { return cancelled_.load(); });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> cancelled_{false};
};

} // namespace marivel::analytics

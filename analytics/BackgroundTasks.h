#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace marivel::analytics {

// A small set of worker threads for the analytics background work. Finished
// threads are joined when new work starts; the destructor joins the rest,
// so the owner must first make its work end (cancel it).
class BackgroundTasks {
public:
    BackgroundTasks() = default;
    ~BackgroundTasks() { JoinAll(); }
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    void Start(std::function<void()> work);
    // Waits for every running task.
    void JoinAll();
    // Tasks started and not yet ended.
    int Running() const;

private:
    struct Task {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    };
    void JoinFinished();

    mutable std::mutex mutex_;
    std::list<Task> tasks_;
};

} // namespace marivel::analytics

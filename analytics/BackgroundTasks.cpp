/*
 * Runs each piece of work on its own thread and marks it done at the end, so that a later Start
 * can join it without waiting for unfinished ones.
 */
#include "analytics/BackgroundTasks.h"

namespace marivel::analytics {

void BackgroundTasks::Start(std::function<void()> work) {
    JoinFinished();
    std::lock_guard lock(mutex_);
    // The lock is held until the thread is assigned, so JoinFinished cannot see a done task whose
    // thread is not yet set.
    Task& task = tasks_.emplace_back();
    task.thread = std::thread([work = std::move(work), done = task.done] {
        work();
        done->store(true);
    });
}

void BackgroundTasks::JoinFinished() {
    std::list<Task> finished;
    {
        std::lock_guard lock(mutex_);
        for (auto it = tasks_.begin(); it != tasks_.end();) {
            if (it->done->load()) {
                // The iterator moves on before the node changes lists.
                finished.splice(finished.end(), tasks_, it++);
            } else {
                ++it;
            }
        }
    }
    for (auto& task : finished) {
        task.thread.join();
    }
}

void BackgroundTasks::JoinAll() {
    std::list<Task> all;
    {
        std::lock_guard lock(mutex_);
        all.swap(tasks_);
    }
    for (auto& task : all) {
        task.thread.join();
    }
}

int BackgroundTasks::Running() const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& task : tasks_) {
        count += task.done->load() ? 0 : 1;
    }
    return count;
}

} // namespace marivel::analytics

/*
 * Queues closures for one lazily started thread and runs them in the order they were pushed. Run
 * appends under mutex_ and wakes Loop, which pops a job, drops the lock while it executes and
 * retakes it to clear busy_. The destructor lets Loop drain the queue before it joins.
 */
#include "engine/platform/BackgroundJobs.h"

#include "engine/core/Log.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace engine::platform {

namespace {

class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void Run(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            // The first job starts the thread; the new loop then blocks on mutex_ until this scope
            // ends.
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { Loop(); });
            }
        }
        wake_.notify_all();
    }

    // A job must not call this: busy_ is true while it runs, so the wait would never end.
    void WaitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return; // stopping with nothing left
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set before the lock is dropped, because the queue may now be empty while the job
            // still runs.
            busy_ = true;
            lock.unlock();
            // An exception that left the thread function would end the whole process.
            try {
                job();
            } catch (const std::exception& error) {
                Log::Error(std::string("A background job failed: ") + error.what());
            } catch (...) {
                Log::Error("A background job failed");
            }
            lock.lock();
            busy_ = false;
            if (jobs_.empty()) {
                idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

} // namespace

void BackgroundJobs::Run(std::function<void()> job) {
    TheWorker().Run(std::move(job));
}

void BackgroundJobs::WaitUntilIdle() {
    TheWorker().WaitUntilIdle();
}

} // namespace engine::platform

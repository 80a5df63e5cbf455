#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Something that finishes later on the main thread: a scene load, a web
// request, a catalog download, an asset load. Routines can wait on one
// (co_await a std::shared_ptr<AsyncOperation>); others register a callback.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : progress_; }

    // Called once when the operation completes; at once when it already has.
    void OnCompleted(std::function<void()> callback) {
        if (done_) {
            callback();
            return;
        }
        callbacks_.push_back(std::move(callback));
    }

protected:
    void SetProgress(float progress) { progress_ = progress; }
    // Marks the operation done and calls the completion callbacks in order.
    // A throwing callback stops the remaining ones and reaches the caller.
    void Complete() {
        if (done_) {
            return;
        }
        done_ = true;
        progress_ = 1.0f;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& callback : callbacks) {
            callback();
        }
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void()>> callbacks_;
};

// An operation completed by whoever holds it; handy for adapters and tests.
class ManualOperation : public AsyncOperation {
public:
    using AsyncOperation::Complete;
    using AsyncOperation::SetProgress;
};

} // namespace engine

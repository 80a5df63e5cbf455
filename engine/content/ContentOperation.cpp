/*
 * Ends an operation with an error, or blocks the caller by driving the pump until the operation is
 * done or its time runs out.
 */
#include "engine/content/ContentOperation.h"

#include "engine/core/Log.h"

#include <chrono>
#include <thread>

namespace engine {

// The first outcome stands: failing a finished operation changes nothing.
void ContentOperation::Fail(std::string error) {
    if (IsDone()) {
        return;
    }
    error_ = error.empty() ? std::string("failed") : std::move(error);
    Complete();
}

bool ContentOperation::WaitForCompletion(std::optional<double> timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    // Holds the operation through the wait, since Update may drop the last other reference to it.
    auto keepAlive = shared_from_this();
    auto pump = pump_.lock();
    const double limit = timeoutSeconds.value_or(pump ? pump->DefaultTimeoutSeconds() : 0.0);
    const auto deadline = Clock::now() + std::chrono::duration<double>(limit);
    while (!IsDone()) {
        if (!pump) {
            Fail("the content catalog is gone");
            break;
        }
        pump->Update();
        if (IsDone()) {
            break;
        }
        // Checked after Update, so even a zero timeout gets one pass.
        if (Clock::now() >= deadline) {
            std::string message = "Content wait timed out after " + std::to_string(limit) + " s";
            Log::Error(message);
            Fail(std::move(message));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Succeeded();
}

} // namespace engine

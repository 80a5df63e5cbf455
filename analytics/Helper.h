#pragma once

#include "analytics/CancellationSignal.h"
#include "engine/core/Log.h"

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace marivel::analytics {

// How a retry loop ended.
enum class LoopEnd { Finished, Cancelled };

// The analytics background loops. Each runs on the calling thread (a
// background task): the repeating loop for periodic work, the one-shot loop
// for work that is retried until it succeeds. An attempt fails by throwing.
class Helper {
public:
    // Sleeps between attempts. The default sleeps on the signal (ending early
    // when it is cancelled), or plainly without one; tests pass their own.
    using Waiter = std::function<void(std::chrono::milliseconds, CancellationSignal*)>;

    static constexpr int RepeatFailureLimit = 25;
    static constexpr int OnceTryLimit = 55;

    // The wait after the n-th failure in a row of the repeating loop (1 to 24).
    static std::chrono::milliseconds RepeatFailureWait(int n);
    // The wait after the n-th failed try of the one-shot loop. From the 22nd
    // failure on, the wait stays at the 22nd (about 36 days).
    static std::chrono::milliseconds OnceFailureWait(int n);

    static LoopEnd RepeatWithRetryBackoff(const std::function<void()>& cb, int baseDelay, int repeatDelay,
                                          CancellationSignal* cancelToken, const Waiter& wait = {});

    // The attempt's result, or nullopt when the loop gave up or was cancelled.
    template <class T>
    static std::optional<T> OnceWithRetryBackoff(const std::function<T()>& callback, int baseDelay,
                                                 CancellationSignal* cancelToken, const Waiter& wait = {}) {
        Sleep(wait, std::chrono::milliseconds(baseDelay), cancelToken);
        for (int tries = 0; tries < OnceTryLimit;) {
            if (cancelToken && cancelToken->IsCancelled()) {
                return std::nullopt;
            }
            std::string error;
            try {
                return callback();
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
                error = "unknown error";
            }
            engine::Log::Warning("Error encountered: " + error);
            ++tries;
            if (tries >= OnceTryLimit) {
                break;
            }
            Sleep(wait, OnceFailureWait(tries), cancelToken);
        }
        return std::nullopt;
    }

    // The one-shot loop for an attempt without result: Finished after a success
    // or after giving up, Cancelled when stopped.
    static LoopEnd OnceWithRetryBackoff(const std::function<void()>& cb, int baseDelay,
                                        CancellationSignal* cancelToken, const Waiter& wait = {});

private:
    static void Sleep(const Waiter& wait, std::chrono::milliseconds duration, CancellationSignal* signal);
};

} // namespace marivel::analytics

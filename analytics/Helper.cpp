/*
 * Runs callbacks on the calling thread with growing waits between failures. Both loops sleep
 * first, then test for cancellation before each attempt, so a cancelled wait leads to no further
 * call. Without a signal, only success or the failure limit can end them.
 */
#include "analytics/Helper.h"

#include <cmath>
#include <thread>

namespace marivel::analytics {

// Truncation makes the wait grow in steps: n = 1 to 4 give 10 ms, n = 5 gives 2.44, cut to 2, so
// 20 ms, and n = 24 gives 1690 ms.
std::chrono::milliseconds Helper::RepeatFailureWait(int n) {
    // 1.25^k is exact in a double for these powers, so truncation is exact too.
    auto factor = static_cast<long long>(std::trunc(std::pow(1.25, n - 1)));
    return std::chrono::milliseconds(factor * 10);
}

std::chrono::milliseconds Helper::OnceFailureWait(int n) {
    int exponent = n - 1;
    // The wait doubles from 1500 ms (n = 2 gives 3000 ms). Without the cap, n = 54 would need 2^53
    // * 1500, which overflows a signed 64-bit count.
    if (exponent > 21) {
        exponent = 21;
    }
    return std::chrono::milliseconds((1LL << exponent) * 1500);
}

void Helper::Sleep(const Waiter& wait, std::chrono::milliseconds duration, CancellationSignal* signal) {
    if (wait) {
        wait(duration, signal);
    } else if (signal) {
        signal->WaitFor(duration);
    } else {
        std::this_thread::sleep_for(duration);
    }
}

LoopEnd Helper::RepeatWithRetryBackoff(const std::function<void()>& cb, int baseDelay, int repeatDelay,
                                       CancellationSignal* cancelToken, const Waiter& wait) {
    Sleep(wait, std::chrono::milliseconds(baseDelay), cancelToken);
    int failures = 0;
    while (failures < RepeatFailureLimit) {
        if (cancelToken && cancelToken->IsCancelled()) {
            return LoopEnd::Cancelled;
        }
        bool ok = true;
        try {
            cb();
        } catch (...) {
            ok = false; // failures of the repeating loop are not logged
        }
        if (ok) {
            // Only failures in a row count, so one success restores both the full limit and the
            // shortest wait.
            failures = 0;
            Sleep(wait, std::chrono::milliseconds(repeatDelay), cancelToken);
            continue;
        }
        ++failures;
        // The last failure skips its wait and the loop returns Finished, which here means it gave
        // up.
        if (failures < RepeatFailureLimit) {
            Sleep(wait, RepeatFailureWait(failures), cancelToken);
        }
    }
    return LoopEnd::Finished;
}

LoopEnd Helper::OnceWithRetryBackoff(const std::function<void()>& cb, int baseDelay,
                                     CancellationSignal* cancelToken, const Waiter& wait) {
    bool cancelled = false;
    auto result = OnceWithRetryBackoff<bool>(
        [&] {
            cb();
            return true;
        },
        baseDelay, cancelToken, wait);
    // A success stays Finished even if the signal was cancelled during the call; an empty result
    // needs the signal to tell cancelling from giving up.
    cancelled = !result && cancelToken && cancelToken->IsCancelled();
    return cancelled ? LoopEnd::Cancelled : LoopEnd::Finished;
}

} // namespace marivel::analytics

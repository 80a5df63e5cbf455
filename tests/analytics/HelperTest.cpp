/*
 * Checks the retry loops and their wait tables, mostly without real sleeping. A test passes an
 * attempt that fails by throwing, together with a RecordingWaiter that stands in for the sleep and
 * keeps the requested waits. The recorded list begins with the base delay, followed by the waits
 * between attempts. The last test alone uses the real wait, with a signal cancelled beforehand.
 */
#include "analytics/Helper.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

using namespace marivel::analytics;
using std::chrono::milliseconds;

// Records every wait instead of sleeping; can cancel at a chosen wait.
struct RecordingWaiter {
    std::vector<long long> waits;
    // Counted from 1; the default -1 never matches, because a wait is recorded before the
    // comparison.
    int cancelAtWait = -1;
    // Not owned; the signal has to outlive the loop, and when it is null no cancelling takes
    // place.
    CancellationSignal* signal = nullptr;
    // The returned function captures this, so the RecordingWaiter must stay alive and in place
    // while the loop runs.
    Helper::Waiter Get() {
        return [this](milliseconds d, CancellationSignal*) {
            waits.push_back(d.count());
            if (static_cast<int>(waits.size()) == cancelAtWait && signal) {
                signal->Cancel();
            }
        };
    }
};

TEST(Helper, RepeatWaitsFollowTheTable) {
    // The values equal 10 ms times 1.25 to the power n - 1, rounded down to a multiple of 10: n =
    // 7 gives about 38.1, hence 30.
    const long long expected[] = {10,  10,  10,  10,  20,  30,  30,  40,  50,  70,   90,   110,
                                  140, 180, 220, 280, 350, 440, 550, 690, 860, 1080, 1350, 1690};
    long long total = 0;
    for (int n = 1; n <= 24; ++n) {
        EXPECT_EQ(Helper::RepeatFailureWait(n).count(), expected[n - 1]) << "n=" << n;
        total += expected[n - 1];
    }
    EXPECT_EQ(total, 8310);
    // The one-shot waits start at 1500 ms and double with each failure.
    const long long once[] = {1500, 3000, 6000, 12000, 24000, 48000, 96000};
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(Helper::OnceFailureWait(n).count(), once[n - 1]);
    }
    // This is 3,145,728,000 ms, beyond a signed 32-bit integer, so the shift starts from a long
    // long.
    EXPECT_EQ(Helper::OnceFailureWait(22).count(), (1LL << 21) * 1500);
    EXPECT_EQ(Helper::OnceFailureWait(54), Helper::OnceFailureWait(22))
        << "long waits are held, not overflowed";
}

TEST(Helper, ARepeatingLoopThatAlwaysFailsEndsAfter25Attempts) {
    RecordingWaiter waiter;
    int attempts = 0;
    auto end = Helper::RepeatWithRetryBackoff(
        [&] {
            ++attempts;
            throw std::runtime_error("down");
        },
        4000, 30000, nullptr, waiter.Get());
    // Running out of attempts is reported as Finished, not thrown on. The 25th failure is followed
    // by no wait.
    EXPECT_EQ(end, LoopEnd::Finished);
    EXPECT_EQ(attempts, 25);
    ASSERT_EQ(waiter.waits.size(), 25u); // the base delay and 24 back-off waits
    EXPECT_EQ(waiter.waits.front(), 4000);
    EXPECT_EQ(std::accumulate(waiter.waits.begin() + 1, waiter.waits.end(), 0LL), 8310);
}

TEST(Helper, OneSuccessResetsTheFailureCount) {
    RecordingWaiter waiter;
    CancellationSignal signal;
    int attempts = 0;
    // 24 failures, a success, 24 failures, then cancel at the next success's wait.
    auto end = Helper::RepeatWithRetryBackoff(
        [&] {
            ++attempts;
            if (attempts == 25) {
                return;
            }
            if (attempts == 50) {
                signal.Cancel();
                return;
            }
            throw std::runtime_error("down");
        },
        2000, 300000, &signal, waiter.Get());
    EXPECT_EQ(end, LoopEnd::Cancelled);
    EXPECT_EQ(attempts, 50);
    // Index 0 is the base delay and 1 to 24 are back-off waits, so index 25 is the normal interval
    // after the success. The 48 failures in total exceed the limit of 25, which shows that the
    // count restarted.
    EXPECT_EQ(waiter.waits[25], 300000);
}

TEST(Helper, AOneShotLoopReturnsTheFirstSuccessAndLogsEachFailure) {
    testing_support::LogCapture log;
    RecordingWaiter waiter;
    int attempts = 0;
    auto result = Helper::OnceWithRetryBackoff<std::string>(
        [&]() -> std::string {
            if (++attempts < 4) {
                throw std::runtime_error("offline");
            }
            return "id-1";
        },
        2000, nullptr, waiter.Get());
    EXPECT_EQ(result, "id-1");
    // The base delay comes first, then one wait for each of the three failures; the success at
    // attempt 4 adds none.
    EXPECT_EQ(waiter.waits, (std::vector<long long>{2000, 1500, 3000, 6000}));
    EXPECT_EQ(log.Count("Error encountered: offline"), 3);
}

TEST(Helper, AOneShotLoopCancelledDuringAWaitMakesNoFurtherAttempt) {
    RecordingWaiter waiter;
    CancellationSignal signal;
    waiter.signal = &signal;
    waiter.cancelAtWait = 3; // during the wait after the second failure
    int attempts = 0;
    auto result = Helper::OnceWithRetryBackoff<std::string>(
        [&]() -> std::string {
            ++attempts;
            throw std::runtime_error("offline");
        },
        2000, &signal, waiter.Get());
    // The value-returning form signals cancellation by an empty result, where the void form
    // returns a LoopEnd.
    EXPECT_FALSE(result);
    EXPECT_EQ(attempts, 2);
}

TEST(Helper, AOneShotLoopGivesUpAfter55Tries) {
    RecordingWaiter waiter;
    int attempts = 0;
    auto end = Helper::OnceWithRetryBackoff(
        [&] {
            ++attempts;
            throw std::runtime_error("x");
        },
        10, nullptr, waiter.Get());
    EXPECT_EQ(end, LoopEnd::Finished);
    EXPECT_EQ(attempts, 55);
    EXPECT_EQ(waiter.waits.size(), 55u); // base delay and 54 waits; none after the last try
}

TEST(Helper, TheRealWaitEndsWhenCancelled) {
    CancellationSignal signal;
    signal.Cancel();
    auto start = std::chrono::steady_clock::now();
    // No waiter is passed, so the real one runs. A wait that ignored the signal would take at
    // least the 60-second base delay and miss the 30-second bound.
    auto end = Helper::RepeatWithRetryBackoff([] {}, 60000, 60000, &signal);
    EXPECT_EQ(end, LoopEnd::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

} // namespace

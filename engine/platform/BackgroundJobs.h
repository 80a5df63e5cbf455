#pragma once

#include <functional>

namespace engine::platform {

// One worker thread for slow writes that must not hold up a frame (encoding and writing an
// exported picture). Jobs run one after another in the order given; a job that throws is logged
// and the next one runs. The front ends wait for the queue before the run ends, so a picture
// exported in the last frame still reaches its file.
class BackgroundJobs {
public:
    static void Run(std::function<void()> job);
    // Blocks until every job given so far has finished.
    static void WaitUntilIdle();
};

} // namespace engine::platform

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

TEST(Log, ListenersSeeExactLinesAndColourTags) {
    testing_support::LogCapture capture;
    engine::Log::Info(engine::Log::Color("#fa8323", "GameManager Startup Processed"));
    engine::Log::Error("broken");
    EXPECT_EQ(capture.Count("<color=#fa8323>GameManager Startup Processed</color>"), 1);
    EXPECT_EQ(capture.Errors(), 1);
}

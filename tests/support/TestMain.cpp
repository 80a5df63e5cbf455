#include "engine/core/Log.h"
#include "engine/core/StaticRegistrar.h"

#include <cstdlib>
#include <gtest/gtest.h>

// Every test program runs without a display or a sound card.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("MARIVEL_TEST_VERBOSE")) {
        engine::Log::SetEchoToStderr(false);
    }
    testing::InitGoogleTest(&argc, argv);
    // As in the app: every static registrar runs once before the first test.
    engine::StaticRegistrar::RunAll();
    return RUN_ALL_TESTS();
}

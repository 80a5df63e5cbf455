/*
 * Builds the front end for the chosen mode, runs it to its end and passes its exit code back.
 */
#include "engine/platform/FrontEnd.h"

#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/WindowFrontEnd.h"

namespace engine::platform {

int RunHeadless(const FrontEndOptions& options) {
    HeadlessRunner runner(options);
    return runner.Run();
}

int RunWindow(const FrontEndOptions& options) {
    WindowFrontEnd window(options);
    return window.Run();
}

} // namespace engine::platform

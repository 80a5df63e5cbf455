#pragma once

#include "engine/platform/FrontEndOptions.h"

namespace engine::platform {

// The app's two ways to run, each returning the process exit code.
// Headless: software rendering and a virtual clock, a script or N frames.
int RunHeadless(const FrontEndOptions& options);
// A desktop window in real time until it is closed (or N frames / the script end).
int RunWindow(const FrontEndOptions& options);

} // namespace engine::platform

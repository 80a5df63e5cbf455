#pragma once

namespace app {

// Lets headless scripts run developer-console lines ("console LINE"), and
// adds the test hooks that scripts use to drive flows not yet reachable by taps.
void InstallScriptConsole();

} // namespace app

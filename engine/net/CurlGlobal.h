#pragma once

namespace engine {

// libcurl's process-wide set-up must run once, before the first handle is
// made, and is not safe to race. Every user of curl in the engine calls
// EnsureCurlInitialised() first; only the first call does the work.
// The matching global clean-up is left to process exit on purpose: handles
// may still be alive in static objects while the process ends.
void EnsureCurlInitialised();

} // namespace engine

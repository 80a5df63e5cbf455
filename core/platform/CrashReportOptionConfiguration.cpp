/*
 * Fills the options in place, choosing environment and sample rate by whether this is a production
 * build, and logs the result.
 */
#include "core/platform/CrashReportOptionConfiguration.h"

#include "core/config/EnvironmentConfig.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <sstream>

namespace marivel {

void CrashReportOptionConfiguration::Configure(CrashReportOptions& options) {
    // The native layers start themselves with the app, so they are set up at build time.
    options.androidNativeInitializedAtBuildTime = true;
    options.iosNativeInitializedAtBuildTime = true;
    const char* build = std::getenv(BuildNumberVariable);
    // getenv returns null for an unset variable, which a std::string must not be assigned.
    options.distribution = build ? build : "";
    engine::Log::Info("Crash reports release: " + options.release);
    if (EnvironmentConfig::IsProd()) {
        options.environment = "production";
        // About one error event in 10,000 is sent; staging sends all.
        options.sampleRate = 0.0001;
    } else {
        options.environment = "staging";
        options.sampleRate = 1.0;
    }
    // A stream prints 0.0001 as "0.0001", where std::to_string would give "0.000100".
    std::ostringstream rate;
    rate << options.sampleRate;
    engine::Log::Info("Crash reports environment: " + options.environment);
    engine::Log::Info("Crash reports sample rate: " + rate.str());
}

} // namespace marivel

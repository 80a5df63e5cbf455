#pragma once

#include <string>

namespace marivel {

// The crash-reporting service's options object, as far as the app sets or reads it.
struct CrashReportOptions {
    bool androidNativeInitializedAtBuildTime = false;
    bool iosNativeInitializedAtBuildTime = false;
    std::string release;
    std::string distribution;
    std::string environment;
    // The share of error events that the service sends.
    double sampleRate = 1.0;
};

} // namespace marivel

#pragma once

#include "core/platform/CrashReportOptions.h"

namespace marivel {

// Fills the crash-reporting service's options before it starts: the build number from
// "HALVERN_BUILD_NUMBER", and the environment and sample rate of this build.
class CrashReportOptionConfiguration {
public:
    static constexpr const char* BuildNumberVariable = "HALVERN_BUILD_NUMBER";
    static void Configure(CrashReportOptions& options);
};

} // namespace marivel

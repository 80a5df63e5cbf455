#pragma once

#include "core/platform/CloudServicesSdk.h"

namespace marivel {

// The desktop build carries no native cloud libraries to check, so the check, run on a
// worker like the real one, reports them available; the default app is named "[DEFAULT]".
class DesktopCloudServicesSdk : public CloudServicesSdk {
public:
    std::future<DependencyStatus> CheckAndFixDependenciesAsync() override;
    CloudServicesApp DefaultInstance() override;
};

} // namespace marivel

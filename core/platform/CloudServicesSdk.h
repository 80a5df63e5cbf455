#pragma once

#include <future>
#include <string>

namespace marivel {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};

const char* DependencyStatusName(DependencyStatus status);

// The cloud-services SDK's default app object; the app keeps it and reads nothing of it.
struct CloudServicesApp {
    std::string name;
};

// The cloud-services SDK: a dependency check that runs on a worker thread.
class CloudServicesSdk {
public:
    virtual ~CloudServicesSdk() = default;
    // Starts the check (and fix, where possible) of the SDK's native dependencies on a
    // worker thread; the caller reads the result on its own thread.
    virtual std::future<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual CloudServicesApp DefaultInstance() = 0;
};

} // namespace marivel

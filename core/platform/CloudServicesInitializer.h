#pragma once

#include "core/platform/CloudServicesSdk.h"
#include "core/startup/IScheduledStartup.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace marivel {

// Has the cloud-services SDK check its native dependencies in the first start-up pass.
// The check runs on a worker; its result is read back on the main thread by a routine
// of this component, which keeps the SDK's default app when the check succeeds.
class CloudServicesInitializer : public engine::Component, public IScheduledStartup {
public:
    void ExecuteInit(void*) override { InitializeCloudServices(); }
    void ExecuteLateInit(void*) override {}
    // Starts the check and returns at once.
    void InitializeCloudServices();

    const std::optional<CloudServicesApp>& app() const { return _app; }
    std::string TypeName() const override { return "CloudServicesInitializer"; }

protected:
    void Start() override;

private:
    std::optional<CloudServicesApp> _app;
};

} // namespace marivel

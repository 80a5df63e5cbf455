/*
 * Starts an asynchronous dependency check and polls it from a routine, so start-up does not block.
 * `_app` stays empty until the check reports Available, and for good if it fails.
 */
#include "core/platform/CloudServicesInitializer.h"

#include "core/GameManager.h"
#include "core/platform/PlatformServices.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <chrono>
#include <memory>

namespace marivel {

void CloudServicesInitializer::Start() {
    GameManager::RegisterStartup("CloudServicesInitializer", this);
}

void CloudServicesInitializer::InitializeCloudServices() {
    // Shared because a std::future cannot be copied, and both the routine and its wait condition
    // hold it.
    auto check = std::make_shared<std::future<DependencyStatus>>(
        PlatformServices::Cloud().CheckAndFixDependenciesAsync());
    if (!check->valid()) {
        engine::Log::Error("The cloud-services dependency check did not start");
        return;
    }
    // The lambda captures nothing and takes its data as parameters: these are copied into the
    // coroutine frame, whereas captures would die with the temporary lambda at the first
    // suspension.
    StartRoutine([](CloudServicesInitializer* self,
                    std::shared_ptr<std::future<DependencyStatus>> check) -> engine::Routine<> {
        co_await engine::WaitUntil(
            [check] { return check->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        // If get() throws, this value remains and the code below takes the error branch, so a
        // failed check logs two errors.
        DependencyStatus status = DependencyStatus::UnavailableOther;
        try {
            status = check->get();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("The cloud-services dependency check failed: ") + e.what());
        }
        if (status == DependencyStatus::Available) {
            self->_app = PlatformServices::Cloud().DefaultInstance();
        } else {
            engine::Log::Error(std::string("Could not resolve all cloud-services dependencies: ") +
                               DependencyStatusName(status));
        }
    }(this, check));
}

} // namespace marivel

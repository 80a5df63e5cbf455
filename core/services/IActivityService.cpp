#include "core/services/IActivityService.h"

#include "core/registry/NotBuilt.h"

#include <string>

namespace marivel {

namespace {
struct NotBuiltActivities : IActivityService {
    bool IsNotBuilt() const override { return true; }
    void RegisterActivityLoaders() override { NotBuilt::Record("ActivityManager.RegisterActivityLoaders"); }
    engine::Routine<> StartActivity(int storyId) override {
        NotBuilt::Record("ActivityManager.StartActivity(" + std::to_string(storyId) + ")");
        // Makes StartActivity a coroutine that finishes without waiting on anything, so a caller
        // can run it like a real launch.
        co_return;
    }
};
} // namespace

std::shared_ptr<IActivityService> IActivityService::MakeNotBuilt() {
    return std::make_shared<NotBuiltActivities>();
}

} // namespace marivel

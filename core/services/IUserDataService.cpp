#include "core/services/IUserDataService.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltUserData : IUserDataService {
    bool IsNotBuilt() const override { return true; }
    IScheduledStartup* StartupStep() override {
        NotBuilt::Record("UserDataManager.Instance");
        // Null says there is no user data step to run, so the caller has to check before
        // scheduling it.
        return nullptr;
    }
    bool HasAccount() override {
        NotBuilt::Record("UserDataManager.HasAccount");
        return false;
    }
    void MigrateGameplay() override { NotBuilt::Record("DataMigrator.MigrateGameplay"); }
    void ServerUpdateStory(const std::string& storyId) override {
        NotBuilt::Record("UserDataManager.ServerUpdateStory(" + storyId + ")");
    }
};
} // namespace

std::shared_ptr<IUserDataService> IUserDataService::MakeNotBuilt() {
    return std::make_shared<NotBuiltUserData>();
}

} // namespace marivel

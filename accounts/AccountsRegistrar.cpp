// Connects the app core to the accounts layer through its link slots.
#include "accounts/UserDataManager.h"
#include "accounts/legacy/DataMigrator.h"
#include "core/AppLinks.h"
#include "core/registry/NotBuilt.h"
#include "engine/core/StaticRegistrar.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    AppLinks::userDataManager = []() -> IScheduledStartup* { return &UserDataManager::Instance(); };
    AppLinks::userDataHasAccount = [] { return UserDataManager::HasAccount(); };
    AppLinks::migrateGameplay = [] { DataMigrator::MigrateGameplay(); };
    AppLinks::serverUpdateStory = [](const std::string& storyId) {
        UserDataManager::ServerUpdateStory(storyId);
    };
    AppLinks::createSignInWindow = [] { NotBuilt::Record("ProfileWindowManager.CreateSignInWindow"); };
});
} // namespace

} // namespace marivel

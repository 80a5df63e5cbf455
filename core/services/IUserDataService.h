#pragma once

#include "core/registry/Link.h"

#include <memory>
#include <string>

namespace marivel {

class IScheduledStartup;

// The user data layer as the app core's start-up and downloads see it. The accounts layer
// installs the real one; the not-built form records each call and has no user data.
struct IUserDataService : LinkInterface {
    // The user data manager's single instance, as the first start-up step; null without it.
    virtual IScheduledStartup* StartupStep() = 0;
    // Whether the user data exists and holds an account.
    virtual bool HasAccount() = 0;
    // DataMigrator.MigrateGameplay: the legacy gameplay import after start-up.
    virtual void MigrateGameplay() = 0;
    // UserDataManager.ServerUpdateStory: a story ("story" + number) was downloaded; queues the
    // server update of that story for the current kid while an account is signed in.
    virtual void ServerUpdateStory(const std::string& storyId) = 0;

    static std::shared_ptr<IUserDataService> MakeNotBuilt();
};

} // namespace marivel

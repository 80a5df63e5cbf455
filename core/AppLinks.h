#pragma once

#include "core/startup/IScheduledStartup.h"

#include <functional>

namespace marivel {

// How the app core reaches the services of the layers above it (accounts,
// activities, map) without including them: each layer fills its entries from
// a static registrar. An entry left empty means that service is absent in this
// program (core's own tests), and callers skip it.
struct AppLinks {
    // The user data manager's single instance, as the first start-up step.
    static inline std::function<IScheduledStartup*()> userDataManager;
    // Whether the user data exists and holds an account.
    static inline std::function<bool()> userDataHasAccount;
    // DataMigrator.MigrateGameplay: the legacy gameplay import after start-up.
    static inline std::function<void()> migrateGameplay;
    // ProfileWindowManager.CreateSignInWindow.
    static inline std::function<void()> createSignInWindow;
    // Registers the four activity loaders, in their order, with the activity registry.
    static inline std::function<void()> registerActivityLoaders;
};

} // namespace marivel

#pragma once

#include "core/Languages.h"
#include "core/startup/IScheduledStartup.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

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
    // The settings' language (UserDataManager), read by the localisation start-up step.
    static inline std::function<Languages()> settingsLanguage;
    // UserDataManager.SetLanguage: stores the language in the settings, then switches to it.
    static inline std::function<void(Languages)> setLanguage;
    // UserDataManager.TestTextOverFlow: the developer switch that fills every text with the
    // overflow test text.
    static inline std::function<bool()> testTextOverFlow;
    // The narration and background-music switches of the settings
    // (UserDataManager.IsNarrationEnabled, IsBackgroundMusicEnabled) and their change events.
    static inline std::function<bool()> narrationEnabled;
    static inline std::function<bool()> backgroundMusicEnabled;
    static inline engine::Event<bool>* narrationEnabledChanged = nullptr;
    static inline engine::Event<bool>* backgroundMusicEnabledChanged = nullptr;
    // UserDataManager.ServerUpdateStory: a story ("story" + number) was downloaded; queues the
    // server update of that story for the current kid while an account is signed in.
    static inline std::function<void(const std::string& storyId)> serverUpdateStory;
    // ActivityManager.StartActivity: the launch routine of a story's activity.
    static inline std::function<engine::Routine<>(int storyId)> startActivity;
};

} // namespace marivel

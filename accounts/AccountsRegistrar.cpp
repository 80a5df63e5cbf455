/*
 * Connects the app core's link interfaces to the accounts layer through small forwarding adapters.
 * A call made through a link reaches an adapter, which passes it to the static functions of
 * UserDataManager, ProfileWindowManager or DataMigrator. The adapters have no fields of their own,
 * so the state stays in those managers and installing fresh adapters again loses nothing.
 */
#include "accounts/AccountsRegistrar.h"
#include "accounts/ISignInWindows.h"
#include "accounts/UserDataManager.h"
#include "accounts/legacy/DataMigrator.h"
#include "accounts/windows/ParentGateWindowLink.h"
#include "accounts/windows/ProfileWindowManager.h"
#include "core/GlobalCoroutine.h"
#include "core/services/IProfileWindows.h"
#include "core/services/IUserDataService.h"
#include "core/services/IUserSettings.h"
#include "engine/core/StaticRegistrar.h"

namespace marivel {

namespace {

struct UserDataService : IUserDataService {
    // Hands out the address of the shared instance; the caller does not own it.
    IScheduledStartup* StartupStep() override { return &UserDataManager::Instance(); }
    bool HasAccount() override { return UserDataManager::HasAccount(); }
    void MigrateGameplay() override { DataMigrator::MigrateGameplay(); }
    void ServerUpdateStory(const std::string& storyId) override {
        UserDataManager::ServerUpdateStory(storyId);
    }
};

struct ProfileWindows : IProfileWindows {
    void CreateSignInWindow() override { ProfileWindowManager::CreateSignInWindow(); }
    void OpenProfileStartup() override {
        // OpenProfileStartup yields a routine, so it is handed to the global coroutine host and
        // this call returns without waiting for its end.
        GlobalCoroutine::StartNew(ProfileWindowManager::OpenProfileStartup());
    }
};

// The Facebook and Apple sign-ins end in the profile window flow's own windows.
struct SignInWindows : ISignInWindows {
    void CloseSignInAndSignUpPages() override { ProfileWindowManager::CloseSignInAndSignUpPages(); }
    void DisplayLoadingSpinner() override { ProfileWindowManager::DisplayLoadingSpinner(); }
    void DisplayProfileWindow() override { ProfileWindowManager::DisplayProfileWindow(); }
};

struct UserSettings : IUserSettings {
    // With no user data the answer is Languages::_en, not an empty optional, so a caller cannot
    // tell that case from a user who chose _en.
    std::optional<Languages> SettingsLanguage() override {
        UserData* data = UserDataManager::Data();
        return data ? data->LanguageID() : Languages::_en;
    }
    void SetLanguage(Languages language) override { UserDataManager::SetLanguage(language); }
    bool TestTextOverFlow() override { return UserDataManager::TestTextOverFlow(); }
    void SetTestTextOverFlow(bool value) override { UserDataManager::SetTestTextOverFlow(value); }
    void SetHideIntroBanner(bool value) override { UserDataManager::SetHideIntroBanner(value); }
    bool IsNarrationEnabled() override { return UserDataManager::IsNarrationEnabled(); }
    bool IsBackgroundMusicEnabled() override { return UserDataManager::IsBackgroundMusicEnabled(); }
    engine::Event<bool>& NarrationEnabledChanged() override {
        // The manager's own event is returned by reference, so handlers added through the link and
        // those added directly share one list.
        return UserDataManager::EventNarrationEnabledChanged;
    }
    engine::Event<bool>& BackgroundMusicEnabledChanged() override {
        return UserDataManager::EventBackgroundMusicEnabledChanged;
    }
};

// The object sits at namespace scope so that it is constructed without any caller; the header's
// declaration lets the lambda name a function defined further down.
engine::StaticRegistrar registrar([] { InstallAccountsLinks(); });

} // namespace

void InstallAccountsLinks() {
    Link<IUserDataService>::Use(std::make_shared<UserDataService>());
    Link<IUserSettings>::Use(std::make_shared<UserSettings>());
    Link<IProfileWindows>::Use(std::make_shared<ProfileWindows>());
    Link<ISignInWindows>::Use(std::make_shared<SignInWindows>());
    InstallParentGateWindow();
}

} // namespace marivel

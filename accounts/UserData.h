#pragma once

#include "accounts/store/DataStore.h"

#include <memory>
#include <optional>

namespace marivel {

// The user data in memory: the settings, the kids, the current kid and the signed-in account,
// read from and written to one store. A parent is signed in exactly while `account` is set.
class UserData {
public:
    explicit UserData(std::shared_ptr<DataStore> store);

    void FillFromDataStore();
    void FetchSettings();
    void FetchProgress();
    // Also makes the account's token the REST client's current token.
    void FetchAccount();

    // The settings, fetched from the store first when not read yet.
    SettingsQELData& Settings();
    void ForceSettings(const SettingsQELData& settings) { settings_ = settings; }
    Languages LanguageID() { return Settings().language; }
    void SetLanguageID(Languages language) { Settings().language = language; }

    bool SerializeSettings();
    // The kid list (`null` when there is none).
    bool SerializeProgress();
    // The account without its token (`null` when signed out); the token goes to the
    // credential store.
    bool SerializeAccount();

    PlayerProgress* GetCurrentKidProgress();
    // One below the smallest negative id that a kid or a queued server message uses, else -1.
    int GetNextKidId() const;
    void DeleteDataStore();

    std::shared_ptr<DataStore> store;
    std::optional<KidList> kids;
    KidPtr currentKid;
    std::optional<Account> account;

private:
    std::optional<SettingsQELData> settings_;
};

} // namespace marivel

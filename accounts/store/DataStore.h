#pragma once

#include "accounts/records/Account.h"
#include "accounts/records/Kid.h"
#include "accounts/store/SettingsQELData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

using KidPtr = std::shared_ptr<Kid>;
using KidList = std::vector<KidPtr>;

// Where the user data is read from and written to. The writers take the JSON text the caller
// made; the store only places it. Writers return false (and log why) when the text was not kept.
class DataStore {
public:
    virtual ~DataStore() = default;

    virtual SettingsQELData FetchSettings() = 0;
    virtual bool WriteSettings(const std::string& json) = 0;
    virtual std::optional<PlayerProgress> FetchNoAccountProgress() = 0;
    // An empty list when there is no file; none when the file holds `null`.
    virtual std::optional<KidList> FetchKids() = 0;
    virtual bool WriteKids(const std::string& json) = 0;
    // The account with its token (from the credential store), or none.
    virtual std::optional<Account> FetchAccount() = 0;
    virtual bool WriteAccount(const std::string& json) = 0;
    // Deletes the kid list and the account files.
    virtual void DeleteData() = 0;
    virtual std::optional<std::vector<std::string>> FetchLogs() { return std::nullopt; }
    virtual bool WriteLogs(const std::vector<std::string>&) { return true; }
};

} // namespace marivel

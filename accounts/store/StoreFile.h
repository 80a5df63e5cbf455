#pragma once

#include "accounts/store/DataStore.h"
#include "engine/json/Json.h"
#include "engine/storage/DataFolder.h"

#include <set>
#include <string>
#include <string_view>

namespace marivel {

// The user data as JSON files in the app's data folder. Every write replaces its file
// atomically. A file that exists but is not the JSON its reader expects is renamed aside
// ("<name>.corrupt", then ".2.corrupt", ...), reported as an error and read as the defaults;
// when it cannot be moved aside, that file is never written over in this run.
class StoreFile : public DataStore {
public:
    static constexpr std::string_view SettingsFile = "settings.json";
    static constexpr std::string_view KidsFile = "kids.json";
    static constexpr std::string_view AccountFile = "localAccountData.json";
    static constexpr std::string_view StartupFile = "LocalStartupData.json";
    static constexpr std::string_view LogsFile = "startuplog.json";
    // The credential-store name of the account's token.
    static constexpr std::string_view TokenCredential = "marivel.account.token";

    SettingsQELData FetchSettings() override;
    bool WriteSettings(const std::string& json) override;
    std::optional<PlayerProgress> FetchNoAccountProgress() override { return std::nullopt; }
    std::optional<KidList> FetchKids() override;
    bool WriteKids(const std::string& json) override;
    std::optional<Account> FetchAccount() override;
    bool WriteAccount(const std::string& json) override;
    void DeleteData() override;
    std::optional<std::vector<std::string>> FetchLogs() override;
    bool WriteLogs(const std::vector<std::string>& logs) override;

    // The data folder followed by the directory separator, and the path of a file in it.
    static std::string GetAppDataPath();
    static std::string GetDataPath(std::string_view filename);

    // The file read as T: none for a file holding `null`; for a missing file a default T when
    // `createIfNull`, else none. A corrupt file is moved aside and read like a missing one.
    template <class T> std::optional<T> FetchObjectFile(std::string_view filename, bool createIfNull);
    bool WriteFile(std::string_view filename, std::string_view json);
    static bool DeleteFile(std::string_view filename);

    // The names of the files found corrupt (and kept aside) by this store.
    const std::set<std::string>& CorruptFiles() const { return corrupt_; }

    // The token kept for the account (credential store), or none; and its replacement.
    static std::optional<HalvernTokenResponse> LoadToken();
    static bool StoreToken(const HalvernTokenResponse& token);
    static bool DeleteToken();

private:
    // The text of a file; nullopt when it is missing (or could not be read: reported).
    std::optional<std::string> ReadText(std::string_view filename);
    void SetAside(std::string_view filename, const std::string& reason);
    void LogWrite(std::string_view operation) const;

    std::set<std::string> corrupt_;
    std::set<std::string> blocked_; // corrupt files that could not be moved aside
};

template <class T> std::optional<T> StoreFile::FetchObjectFile(std::string_view filename, bool createIfNull) {
    std::optional<std::string> text = ReadText(filename);
    if (!text) {
        return createIfNull ? std::optional<T>(T{}) : std::nullopt;
    }
    auto read = engine::json::FromString<T>(*text);
    if (!read.Ok()) {
        SetAside(filename, read.error);
        return createIfNull ? std::optional<T>(T{}) : std::nullopt;
    }
    return std::move(read.value);
}

} // namespace marivel

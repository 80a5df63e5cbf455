/*
 * Reads and writes the user data files through GatheredWrites, and keeps the account's token in
 * the credential store. Reads go through ReadText and then the JSON parser; text that does not
 * parse goes to SetAside, which renames the file. Two sets carry state between calls: corrupt_
 * records what failed to parse, and blocked_ names the files that WriteFile must refuse to touch.
 * A file therefore has to be read before it is written, or damage in it goes unnoticed and is
 * overwritten.
 */
#include "accounts/store/StoreFile.h"

#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/GatheredWrites.h"

#include <filesystem>

namespace marivel {

namespace fs = std::filesystem;

namespace {
engine::DataFolder Folder() {
    return engine::DataFolder::Current();
}
} // namespace

std::string StoreFile::GetAppDataPath() {
    return Folder().Root().string() + std::string(1, fs::path::preferred_separator);
}

std::string StoreFile::GetDataPath(std::string_view filename) {
    return GetAppDataPath() + std::string(filename);
}

std::optional<std::string> StoreFile::ReadText(std::string_view filename) {
    // A write gathered in this frame is the file's latest state.
    engine::FileReadResult read = engine::GatheredWrites::Read(Folder(), filename);
    // A missing file is normal, as on a first start, so it is neither logged nor blocked and a
    // later write can create it.
    if (read.status == engine::FileReadResult::Status::Missing) {
        return std::nullopt;
    }
    if (!read.Ok()) {
        // It exists but cannot be read: the defaults are used and the file is never written over.
        blocked_.insert(std::string(filename));
        engine::Log::Error("StoreFile: cannot read " + std::string(filename) + " (" + read.error +
                           "); using the defaults and leaving the file as it is");
        return std::nullopt;
    }
    return std::move(read.contents);
}

void StoreFile::SetAside(std::string_view filename, const std::string& why) {
    std::string name(filename);
    // The reader's message can quote values; for the account file only where it failed is told.
    std::string reason =
        filename == AccountFile ? why.substr(0, why.find(':')) + ": not an account record" : why;
    corrupt_.insert(name);
    auto path = Folder().PathOf(name);
    // With no usable path there is nothing to rename, so blocking writes is the only protection
    // left for the file.
    if (!path) {
        blocked_.insert(name);
        return;
    }
    std::error_code ec;
    fs::path aside = *path;
    aside += ".corrupt";
    // Looks for a free name so that an earlier kept copy is not replaced by the rename:
    // kids.json.corrupt, then kids.json.2.corrupt, then kids.json.3.corrupt. symlink_status does
    // not follow links, so even a dangling link counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = *path;
        aside += "." + std::to_string(n) + ".corrupt";
    }
    fs::rename(*path, aside, ec);
    // The file is still in its place, so its name is blocked and later saves cannot destroy what
    // it holds.
    if (ec) {
        blocked_.insert(name);
        engine::Log::Error("StoreFile: " + name + " is corrupt (" + reason +
                           ") and could not be moved aside (" + ec.message() +
                           "); using the defaults and not saving over it");
        return;
    }
    engine::Log::Error("StoreFile: " + name + " is corrupt (" + reason + "); kept as " +
                       aside.filename().string() + ", using the defaults");
}

bool StoreFile::WriteFile(std::string_view filename, std::string_view json) {
    std::string name(filename);
    // Names are never taken out of blocked_, so the refusal lasts as long as this StoreFile
    // object.
    if (blocked_.count(name)) {
        engine::Log::Error("StoreFile: not writing " + name + ": the unreadable file there is kept as it is");
        return false;
    }
    std::string error;
    if (!engine::GatheredWrites::Write(Folder(), name, std::string(json), &error)) {
        engine::Log::Error("StoreFile: cannot write " + name + ": " + error);
        return false;
    }
    return true;
}

bool StoreFile::DeleteFile(std::string_view filename) {
    std::string error;
    if (!engine::GatheredWrites::Remove(Folder(), filename, &error)) {
        engine::Log::Error("StoreFile: cannot delete " + std::string(filename) + ": " + error);
        return false;
    }
    return true;
}

void StoreFile::LogWrite(std::string_view operation) const {
    engine::Log::Info(
        Constants::Tag(Constants::Colors::Serialization, " StoreFile->" + std::string(operation)));
}

SettingsQELData StoreFile::FetchSettings() {
    // The fallback covers a file holding null, which comes back as none even though missing and
    // corrupt files already give defaults.
    return FetchObjectFile<SettingsQELData>(SettingsFile, true).value_or(SettingsQELData{});
}

bool StoreFile::WriteSettings(const std::string& json) {
    bool ok = WriteFile(SettingsFile, json);
    LogWrite("WriteSettings");
    return ok;
}

// Missing, unreadable and corrupt files all give an empty list; none is returned only for a file
// holding null, so callers must tell the two apart.
std::optional<KidList> StoreFile::FetchKids() {
    std::optional<std::string> text = ReadText(KidsFile);
    if (!text) {
        return KidList{};
    }
    auto read = engine::json::FromString<KidList>(*text);
    if (!read.Ok()) {
        SetAside(KidsFile, read.error);
        return KidList{};
    }
    if (!read.value) {
        return std::nullopt; // the file holds `null`: no list
    }
    // Null entries are dropped so that every pointer in the returned list can be dereferenced: a
    // kid, null and another kid give a list of two.
    KidList kids;
    for (KidPtr& kid : *read.value) {
        if (kid) {
            kids.push_back(std::move(kid));
        } else {
            engine::Log::Warning("StoreFile: a null entry in kids.json was skipped");
        }
    }
    return kids;
}

bool StoreFile::WriteKids(const std::string& json) {
    bool ok = WriteFile(KidsFile, json);
    LogWrite("WriteKids");
    return ok;
}

std::optional<Account> StoreFile::FetchAccount() {
    // Passing false keeps a missing or corrupt file as none. A default Account here would count as
    // a signed-in parent.
    std::optional<Account> account = FetchObjectFile<Account>(AccountFile, false);
    if (!account) {
        return account;
    }
    if (account->token) {
        // An earlier version kept the token in the plain file: move it to the credential store,
        // then write the file again without it. Should the store refuse it, the file keeps it.
        if (StoreToken(*account->token)) {
            // The token is cleared in a copy only, so the caller still receives the account with
            // its token.
            Account plain = *account;
            plain.token.reset();
            WriteFile(AccountFile, engine::json::ToString(plain));
            engine::Log::Info("StoreFile: the account token was moved to the credential store");
        }
        return account;
    }
    // The usual path: the file has no token, so it comes from the credential store and may be none
    // while the account itself is valid.
    account->token = LoadToken();
    return account;
}

bool StoreFile::WriteAccount(const std::string& json) {
    bool ok = WriteFile(AccountFile, json);
    LogWrite("WriteAccount");
    return ok;
}

// Settings, start-up data and logs stay, and so does the stored token, which has its own
// DeleteToken.
void StoreFile::DeleteData() {
    DeleteFile(KidsFile);
    DeleteFile(AccountFile);
}

std::optional<std::vector<std::string>> StoreFile::FetchLogs() {
    // Here too a file holding null becomes an empty list, so this store never returns none for the
    // logs.
    return FetchObjectFile<std::vector<std::string>>(LogsFile, true).value_or(std::vector<std::string>{});
}

bool StoreFile::WriteLogs(const std::vector<std::string>& logs) {
    return WriteFile(LogsFile, engine::json::ToString(logs));
}

std::optional<HalvernTokenResponse> StoreFile::LoadToken() {
    std::optional<std::string> stored = engine::CredentialStore::Current().Get(TokenCredential);
    if (!stored) {
        return std::nullopt;
    }
    auto read = engine::json::FromString<HalvernTokenResponse>(*stored);
    // The parser's message is left out of the log because it can quote values, here parts of the
    // token. The stored entry is not removed, and the account is treated as having no token.
    if (!read.Ok()) {
        engine::Log::Error("StoreFile: the stored account token is unreadable and was ignored");
        return std::nullopt;
    }
    return read.value;
}

bool StoreFile::StoreToken(const HalvernTokenResponse& token) {
    std::string error;
    // The whole response is stored as JSON, the form LoadToken parses back, so expiry and refresh
    // token survive along with the access token.
    if (!engine::CredentialStore::Current().Put(TokenCredential, engine::json::ToString(token), &error)) {
        engine::Log::Error("StoreFile: cannot keep the account token in the credential store: " + error);
        return false;
    }
    return true;
}

bool StoreFile::DeleteToken() {
    std::string error;
    // A false result means the token may still be stored, and a later FetchAccount could pick it
    // up again.
    if (!engine::CredentialStore::Current().Delete(TokenCredential, &error)) {
        engine::Log::Error("StoreFile: cannot delete the account token: " + error);
        return false;
    }
    return true;
}

} // namespace marivel

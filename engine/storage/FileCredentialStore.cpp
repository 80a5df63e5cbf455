/*
 * Keeps named secrets in a JSON file that is read afresh for each operation, with no copy held
 * between calls. Put and Delete load the whole object, change one entry and write the whole object
 * back; Get only loads and looks up. One mutex covers each such sequence, so two changes through
 * the same store cannot overwrite each other. A failed Load stops the operation before anything is
 * written.
 */
#include "engine/storage/FileCredentialStore.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/storage/AtomicFile.h"

#include <sys/stat.h>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr auto kOwnerOnly = static_cast<fs::perms>(0600);
}

// The parsed file for the length of one operation. It starts as an empty object, which is what
// Load leaves when there is no file or a damaged one was moved aside.
struct FileCredentialStore::Loaded {
    json::Json values = json::Json::object();
};

FileCredentialStore::FileCredentialStore(fs::path file) : file_(std::move(file)) {}

// Reads the file into `out`. False only when the file exists but can be neither read nor moved
// aside: then nothing may be written over it.
bool FileCredentialStore::Load(Loaded& out, std::string* error) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link is refused below even when it points to a
    // regular file.
    if (::lstat(file_.c_str(), &info) != 0) {
        return true; // no file yet: an empty store
    }
    if (!S_ISREG(info.st_mode)) {
        if (error) {
            *error = "the credential file " + file_.string() + " is not a regular file";
        }
        return false;
    }
    // Tests the group and other bits only: 0644 & 077 is 044, so that file is narrowed, while 0700
    // & 077 is 0 and that mode stays.
    if ((info.st_mode & 077) != 0) {
        // Someone widened the permissions; take them back before the secrets are read.
        std::error_code ec;
        fs::permissions(file_, kOwnerOnly, fs::perm_options::replace, ec);
        Log::Warning("Credential store: " + file_.string() + " was readable by others; narrowed to 0600");
        if (ec) {
            if (error) {
                *error = "cannot narrow the permissions of " + file_.string() + ": " + ec.message();
            }
            return false;
        }
    }
    FileReadResult read = AtomicFile::Read(file_);
    // The file can vanish between lstat and this read; that too counts as an empty store.
    if (read.status == FileReadResult::Status::Missing) {
        return true;
    }
    if (!read.Ok()) {
        if (error) {
            *error = read.error;
        }
        return false;
    }
    std::optional<json::Json> parsed = json::Parse(read.contents);
    bool valid = parsed && parsed->is_object();
    if (valid) {
        // One value that is not a string makes the whole file invalid. Get relies on this when it
        // reads an entry as a string without checking its type.
        for (auto it = parsed->begin(); it != parsed->end(); ++it) {
            valid = valid && it.value().is_string();
        }
    }
    if (!valid) {
        // The contents are not logged: they may hold secrets.
        fs::path aside = file_;
        aside += ".corrupt";
        std::error_code ec;
        // symlink_status looks at the name itself, so even a dangling link counts as taken. The
        // names tried are ".corrupt", ".2.corrupt", ".3.corrupt" and so on.
        for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
            aside = file_;
            aside += "." + std::to_string(n) + ".corrupt";
        }
        fs::rename(file_, aside, ec);
        if (ec) {
            if (error) {
                *error = "the credential file " + file_.string() + " is unreadable and cannot be moved aside";
            }
            return false;
        }
        Log::Error("Credential store: " + file_.string() + " is not a credential file; kept as " +
                   aside.string() + ", starting empty");
        return true;
    }
    out.values = std::move(*parsed);
    return true;
}

bool FileCredentialStore::Store(const Loaded& values, std::string* error) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // The mode goes along with each write because the replacement is a new file, which would not
    // take over the old one's permissions by itself.
    return AtomicFile::Write(file_, json::Dump(values.values), error, kOwnerOnly);
}

bool FileCredentialStore::Put(std::string_view name, std::string_view secret, std::string* error) {
    std::lock_guard lock(mutex_);
    Loaded values;
    if (!Load(values, error)) {
        return false;
    }
    values.values[std::string(name)] = std::string(secret);
    return Store(values, error);
}

std::optional<std::string> FileCredentialStore::Get(std::string_view name) {
    std::lock_guard lock(mutex_);
    Loaded values;
    std::string error;
    // A load failure and an unknown name both give nullopt; only the failure is logged.
    if (!Load(values, &error)) {
        Log::Error("Credential store: " + error);
        return std::nullopt;
    }
    auto it = values.values.find(std::string(name));
    if (it == values.values.end()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

bool FileCredentialStore::Delete(std::string_view name, std::string* error) {
    std::lock_guard lock(mutex_);
    Loaded values;
    if (!Load(values, error)) {
        return false;
    }
    // Nothing was stored under that name, so the call succeeds without rewriting the file.
    if (values.values.erase(std::string(name)) == 0) {
        return true;
    }
    return Store(values, error);
}

} // namespace engine

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Protected storage for named secrets (account tokens), kept apart from the plain data files.
// Secrets and their values are never written to the log by any implementation.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // Stores or replaces a secret; false with the reason in `error` when it could not be kept.
    virtual bool Put(std::string_view name, std::string_view secret, std::string* error = nullptr) = 0;
    // The secret of that name, or nullopt when none is stored.
    virtual std::optional<std::string> Get(std::string_view name) = 0;
    // Forgets a secret; a missing one is no error.
    virtual bool Delete(std::string_view name, std::string* error = nullptr) = 0;

    // The store the app uses: the one set with SetCurrent, else a FileCredentialStore in the
    // current data folder (made again whenever that folder changes).
    static CredentialStore& Current();
    // Replaces the app's store (tests install a MemoryCredentialStore); null goes back to the file.
    static void SetCurrent(std::shared_ptr<CredentialStore> store);
};

} // namespace engine

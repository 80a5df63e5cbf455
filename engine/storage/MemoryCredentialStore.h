#pragma once

#include "engine/storage/CredentialStore.h"

#include <map>

namespace engine {

// A credential store held in memory only: the fake for tests. `failWrites` makes Put and Delete
// fail, to test how callers handle a store that cannot keep a secret.
class MemoryCredentialStore : public CredentialStore {
public:
    bool Put(std::string_view name, std::string_view secret, std::string* error = nullptr) override {
        if (failWrites) {
            if (error) {
                *error = "the credential store refuses writes";
            }
            return false;
        }
        secrets_[std::string(name)] = std::string(secret);
        return true;
    }
    std::optional<std::string> Get(std::string_view name) override {
        auto it = secrets_.find(std::string(name));
        if (it == secrets_.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    bool Delete(std::string_view name, std::string* error = nullptr) override {
        if (failWrites) {
            if (error) {
                *error = "the credential store refuses writes";
            }
            return false;
        }
        secrets_.erase(std::string(name));
        return true;
    }

    const std::map<std::string, std::string>& Secrets() const { return secrets_; }
    bool failWrites = false;

private:
    std::map<std::string, std::string> secrets_;
};

} // namespace engine

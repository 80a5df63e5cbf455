#pragma once

#include "engine/storage/CredentialStore.h"

#include <filesystem>
#include <mutex>

namespace engine {

// The desktop credential store: one JSON object of name -> secret in a file that only the user
// may read or write (mode 0600), replaced atomically on every change. A file found with wider
// permissions is narrowed to 0600 before it is read. A file that cannot be read as such an
// object is moved aside (".corrupt") and the store starts empty.
class FileCredentialStore : public CredentialStore {
public:
    static constexpr std::string_view FileName = ".credentials.json";

    explicit FileCredentialStore(std::filesystem::path file);

    bool Put(std::string_view name, std::string_view secret, std::string* error = nullptr) override;
    std::optional<std::string> Get(std::string_view name) override;
    bool Delete(std::string_view name, std::string* error = nullptr) override;

    const std::filesystem::path& File() const { return file_; }

private:
    struct Loaded;
    bool Load(Loaded& out, std::string* error);
    bool Store(const Loaded& values, std::string* error);

    std::filesystem::path file_;
    std::mutex mutex_;
};

} // namespace engine

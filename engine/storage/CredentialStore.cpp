/*
 * Picks the credential store the app uses, with one mutex guarding both the store set by the
 * caller and the file-backed one, which is made on demand and kept until the data folder's path
 * changes.
 */
#include "engine/storage/CredentialStore.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/FileCredentialStore.h"

#include <mutex>

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    std::shared_ptr<CredentialStore> override;
    std::shared_ptr<FileCredentialStore> file;
};
State& GetState() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static State state;
    return state;
}
} // namespace

CredentialStore& CredentialStore::Current() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.override) {
        return *state.override;
    }
    std::filesystem::path file = DataFolder::Current().Root() / FileCredentialStore::FileName;
    if (!state.file || state.file->File() != file) {
        state.file = std::make_shared<FileCredentialStore>(file);
    }
    return *state.file;
}

void CredentialStore::SetCurrent(std::shared_ptr<CredentialStore> store) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.override = std::move(store);
}

} // namespace engine

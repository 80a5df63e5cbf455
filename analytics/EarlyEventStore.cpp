#include "analytics/EarlyEventStore.h"

#include "engine/storage/DataFolder.h"

#include <filesystem>
#include <future>
#include <mutex>
#include <optional>

namespace marivel::analytics {

namespace {

struct Opening {
    std::filesystem::path file; // the database's path: a folder or name changed since is not it
    std::future<std::unique_ptr<EventStore>> store;
};

struct State {
    std::mutex mutex;
    std::optional<Opening> opening;
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path FileOf(const std::string& databaseName) {
    return engine::DataFolder::Current().Root() / databaseName;
}

} // namespace

void EarlyEventStore::Start(const std::string& databaseName) {
    std::lock_guard lock(S().mutex);
    if (S().opening) {
        return;
    }
    // Remembered with the folder current now, so a store asked for in another folder is not it.
    S().opening = Opening{FileOf(databaseName), std::async(std::launch::async, [databaseName] {
                              return std::make_unique<EventStore>(databaseName);
                          })};
}

std::unique_ptr<EventStore> EarlyEventStore::Take(const std::string& databaseName) {
    std::optional<Opening> opening;
    {
        std::lock_guard lock(S().mutex);
        if (!S().opening || S().opening->file != FileOf(databaseName)) {
            return nullptr;
        }
        opening.swap(S().opening);
    }
    return opening->store.get();
}

void EarlyEventStore::Drop() {
    std::optional<Opening> opening;
    {
        std::lock_guard lock(S().mutex);
        opening.swap(S().opening);
    }
    if (opening) {
        opening->store.get(); // waits for the open, then closes it
    }
}

} // namespace marivel::analytics

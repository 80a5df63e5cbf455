#pragma once

#include "analytics/EventStore.h"

#include <memory>
#include <string>

namespace marivel::analytics {

// Opens the event store ahead of the analytics facade's start-up step. Opening a store (SQLite's
// first use in the run, and on a first start the tables and indexes) is a few milliseconds of
// the cold start; started on a thread of its own while the other services start, it is ready
// when the facade asks for it.
class EarlyEventStore {
public:
    // Starts opening `databaseName` in the current data folder. Once per run, after the data folder
    // is set; a second call while one is held does nothing.
    static void Start(const std::string& databaseName = EventStore::DatabaseName);
    // The store Start opened for that name in the current data folder (waiting for it), else null.
    static std::unique_ptr<EventStore> Take(const std::string& databaseName);
    // Closes a store that nothing took (the end of the run).
    static void Drop();
};

} // namespace marivel::analytics

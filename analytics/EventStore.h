#pragma once

#include "analytics/StorageContext.h"
#include "analytics/StorageEvent.h"
#include "engine/storage/DataService.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marivel::analytics {

// The analytics queue in SQLite: the StorageEvent and StorageContext tables
// of "Analytics.db". Every statement is prepared with bound values. Not
// guarded: the aggregator uses it under its lock only. Errors are thrown as
// std::runtime_error carrying SQLite's message.
class EventStore {
public:
    static constexpr const char* DatabaseName = "Analytics.db";

    // Opens (creating when missing) the database in the data folder and
    // creates whichever of the two tables is missing; existing tables stay as they are.
    explicit EventStore(const std::string& databaseName = DatabaseName);

    bool IsOpen() const { return data_.IsOpen(); }

    // Stores the context, or overwrites the bytes of the row with the same
    // fingerprint; the row's Id.
    std::int64_t UpsertContext(const StorageContext& context);
    // Inserts the event and sets its Id.
    void InsertEvent(StorageEvent& event);

    std::int64_t CountTotalItems();
    // Deletes the `count` oldest events.
    void DeleteOldest(std::int64_t count);
    // Up to `limit` of the oldest events that share the oldest event's context, oldest first.
    std::vector<StorageEvent> SelectBatch(int limit);
    std::optional<StorageContext> LoadContext(std::int64_t id);
    void DeleteEventsOfContext(std::int64_t contextId);
    void DeleteEvent(std::int64_t id);

private:
    void EnsureTable(const char* name, const char* createSql);

    engine::DataService data_;
};

} // namespace marivel::analytics

#pragma once

#include "analytics/StorageContext.h"
#include "analytics/StorageEvent.h"
#include "engine/storage/DataService.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace marivel::analytics {

// The analytics queue in SQLite: the StorageEvent and StorageContext tables
// of "Analytics.db". Every statement is prepared once, with bound values, and
// kept for the life of the store. Not guarded: the aggregator uses it under
// its lock only. Errors are thrown as std::runtime_error carrying SQLite's message.
class EventStore {
public:
    static constexpr const char* DatabaseName = "Analytics.db";

    // Opens (creating when missing) the database in the data folder and
    // creates whichever of the two tables is missing; existing tables stay as
    // they are. The event table's indexes are made when missing, also in a
    // database an earlier run left (they change no column and no row).
    explicit EventStore(const std::string& databaseName = DatabaseName);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    bool IsOpen() const { return data_.IsOpen(); }

    // Stores one event with its context in one transaction and returns the
    // context row's Id: the context is upserted (as UpsertContext) unless its
    // bytes equal those this store upserted last, whose row and Id are then
    // the same; the event is inserted with that Id. When the insert fails the
    // context row is still committed, and the insert's error is thrown.
    std::int64_t Store(const StorageContext& context, StorageEvent& event);

    // Stores the context, or overwrites the bytes of the row with the same
    // fingerprint; the row's Id.
    std::int64_t UpsertContext(const StorageContext& context);
    // Inserts the event and sets its Id.
    void InsertEvent(StorageEvent& event);

    std::int64_t CountTotalItems();
    // Where a trim to the newest `limit` events cuts: the newest of the events beyond them
    // (nothing when there are no more than `limit`).
    struct TrimPoint {
        std::string createdDt;
        std::int64_t id = 0;
    };
    std::optional<TrimPoint> FindTrimPoint(std::int64_t limit);
    // Deletes up to `chunk` of the oldest events at or before the point; the number deleted.
    // Called until it deletes fewer than `chunk`, it trims the queue, one short step a call.
    std::int64_t TrimOldest(const TrimPoint& point, std::int64_t chunk);
    // Up to `limit` of the oldest events that share the oldest event's context, oldest first.
    std::vector<StorageEvent> SelectBatch(int limit);
    std::optional<StorageContext> LoadContext(std::int64_t id);
    void DeleteEventsOfContext(std::int64_t contextId);
    void DeleteEvent(std::int64_t id);
    // Deletes these events in one transaction.
    void DeleteEvents(std::span<const std::int64_t> ids);

    class Statement;

private:
    enum class Query {
        Upsert,
        Insert,
        Count,
        TrimPoint,
        TrimOldest,
        SelectBatch,
        LoadContext,
        DeleteOfContext,
        DeleteOne,
        Begin,
        Commit,
        Rollback,
        TableCount,
        PageCount,
        QueryCount_
    };
    Statement Prepare(Query query);
    void EnsureTable(const char* name, const char* createSql);
    void Exec(const char* sql);

    engine::DataService data_;
    std::array<sqlite3_stmt*, static_cast<std::size_t>(Query::QueryCount_)> statements_{};
    // The context bytes last upserted in this run and their row.
    std::optional<std::string> lastContext_;
    std::int64_t lastContextId_ = 0;
};

} // namespace marivel::analytics

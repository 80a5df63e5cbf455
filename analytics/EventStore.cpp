#include "analytics/EventStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <stdexcept>

namespace marivel::analytics {

namespace {

// The text of each query, in the order of EventStore::Query.
constexpr const char* kSql[] = {
    "INSERT INTO StorageContext(Fingerprint, Details) Values(?, ?) ON CONFLICT (Fingerprint) DO UPDATE "
    "SET Details=EXCLUDED.Details RETURNING Id;",
    "INSERT INTO StorageEvent(CreatedDt, Details, Kind, ContextId) VALUES(?, ?, ?, ?);",
    "SELECT count(1) FROM StorageEvent;",
    // The newest event beyond the newest ones kept; rows of the same second are ordered as stored.
    "SELECT CreatedDt, Id FROM StorageEvent ORDER BY CreatedDt DESC, Id DESC LIMIT 1 OFFSET ?;",
    "DELETE FROM StorageEvent WHERE Id IN (SELECT Id FROM StorageEvent WHERE CreatedDt < ?1 OR (CreatedDt = "
    "?1 AND Id <= ?2) ORDER BY CreatedDt ASC, Id ASC LIMIT ?3);",
    // "=" with the one context of the oldest event (rather than "IN"), so the rows come out of the
    // (ContextId, CreatedDt) index already in order instead of being sorted.
    "SELECT Id, CreatedDt, Details, Kind, ContextId FROM StorageEvent WHERE ContextId = (SELECT ContextId "
    "FROM StorageEvent ORDER BY CreatedDt ASC, Id ASC LIMIT 1) ORDER BY CreatedDt ASC, Id ASC LIMIT ?;",
    "SELECT Id, Fingerprint, Details FROM StorageContext WHERE Id = ?;",
    "DELETE FROM StorageEvent WHERE ContextId = ?;",
    "DELETE FROM StorageEvent WHERE Id = ?;",
    "BEGIN;",
    "COMMIT;",
    "ROLLBACK;",
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?;",
    "PRAGMA page_count;",
};

} // namespace

// One use of a cached prepared statement: reset and unbound when the use ends, so the next
// use starts clean (a statement left mid-step would hold the database's read lock).
class EventStore::Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(stmt_, index, value)); }
    void BindBlob(int index, const std::string& bytes) {
        Check(sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC));
    }
    // The text and bytes are bound without a copy, so they must outlive the statement's steps:
    // a temporary would be gone before sqlite reads it.
    void BindText(int index, const std::string& text) {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
    }
    void BindText(int index, std::string&& text) = delete;
    void BindBlob(int index, std::string&& bytes) = delete;
    // True while a row is available.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            Fail();
        }
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Blob(int column) const {
        const void* data = sqlite3_column_blob(stmt_, column);
        int size = sqlite3_column_bytes(stmt_, column);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                    : std::string();
    }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) {
            Fail();
        }
    }
    [[noreturn]] void Fail() { throw std::runtime_error(sqlite3_errmsg(db_)); }

    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

EventStore::Statement EventStore::Prepare(Query query) {
    sqlite3* db = data_.Connection();
    if (!db) {
        throw std::runtime_error("the analytics database is not open");
    }
    sqlite3_stmt*& stmt = statements_[static_cast<std::size_t>(query)];
    if (!stmt && sqlite3_prepare_v3(db, kSql[static_cast<std::size_t>(query)], -1, SQLITE_PREPARE_PERSISTENT,
                                    &stmt, nullptr) != SQLITE_OK) {
        stmt = nullptr;
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    return Statement(db, stmt);
}

void EventStore::Exec(const char* sql) {
    // The statements are fixed texts of this file; nothing outside reaches them.
    char* error = nullptr;
    if (sqlite3_exec(data_.Connection(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

EventStore::EventStore(const std::string& databaseName) : data_(databaseName) {
    if (!data_.IsOpen()) {
        return; // every later use throws "not open"; the aggregator logs and goes on
    }
    try {
        // Each event is its own commit on the main thread; the write-ahead log with normal
        // syncing keeps that brief without risking the database on a crash. The log is left
        // for the next open rather than checkpointed (two syncs) when the app quits.
        //
        // A database file that is still empty has nothing to lose: its switch to the log and
        // its tables are written without syncs (a crash leaves it empty, or with log frames
        // whose checksums fail and are dropped, and the next open makes the tables again).
        bool empty = true;
        {
            Statement pages = Prepare(Query::PageCount);
            empty = pages.Step() && pages.Int(0) == 0;
        }
        Exec(empty ? "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;" : "PRAGMA journal_mode=WAL;");
        sqlite3_db_config(data_.Connection(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The upload finds the oldest event and then its context's oldest events; without the
        // two event indexes each pass would scan and sort the whole queue.
        constexpr const char* kEventTable =
            "CREATE TABLE StorageEvent (Id integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
            "CreatedDt datetime, Details blob, Kind integer, ContextId integer);";
        constexpr const char* kContextTable =
            "CREATE TABLE StorageContext (Id integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
            "Fingerprint integer, Details blob);"
            "CREATE UNIQUE INDEX StorageContext_Fingerprint ON StorageContext(Fingerprint);";
        constexpr const char* kEventIndexes =
            "CREATE INDEX IF NOT EXISTS StorageEvent_CreatedDt ON StorageEvent(CreatedDt);"
            "CREATE INDEX IF NOT EXISTS StorageEvent_ContextId ON StorageEvent(ContextId, CreatedDt);";
        if (empty) {
            // A database without pages has no tables yet: the whole schema is one transaction.
            Exec((std::string("BEGIN;") + kEventTable + kContextTable + kEventIndexes + "COMMIT;").c_str());
        } else {
            EnsureTable("StorageEvent", kEventTable);
            EnsureTable("StorageContext", kContextTable);
            Exec(kEventIndexes);
        }
    } catch (const std::exception& e) {
        if (!sqlite3_get_autocommit(data_.Connection())) {
            sqlite3_exec(data_.Connection(), "ROLLBACK;", nullptr, nullptr, nullptr);
        }
        // Later statements fail on the missing table and are logged where they are used.
        engine::Log::Error(std::string("Analytics: cannot create the event tables: ") + e.what());
    }
    // Every event from here on is synced as the log requires, whatever happened above.
    sqlite3_exec(data_.Connection(), "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
}

EventStore::~EventStore() {
    for (sqlite3_stmt* stmt : statements_) {
        sqlite3_finalize(stmt);
    }
}

void EventStore::EnsureTable(const char* name, const char* createSql) {
    {
        const std::string table(name); // bound without a copy
        Statement count = Prepare(Query::TableCount);
        count.BindText(1, table);
        if (count.Step() && count.Int(0) > 0) {
            return;
        }
    }
    Exec(createSql);
}

std::int64_t EventStore::UpsertContext(const StorageContext& context) {
    Statement s = Prepare(Query::Upsert);
    s.Bind(1, context.Fingerprint);
    s.BindBlob(2, context.Details);
    if (!s.Step()) {
        throw std::runtime_error("the context upsert returned no row");
    }
    std::int64_t id = s.Int(0);
    s.Run();
    lastContext_ = context.Details;
    lastContextId_ = id;
    return id;
}

void EventStore::InsertEvent(StorageEvent& event) {
    const std::string created = StorageEvent::FormatTime(event.CreatedDt); // bound without a copy
    Statement s = Prepare(Query::Insert);
    s.BindText(1, created);
    s.BindBlob(2, event.Details);
    s.Bind(3, event.Kind);
    s.Bind(4, event.ContextId);
    s.Run();
    event.Id = sqlite3_last_insert_rowid(data_.Connection());
}

std::int64_t EventStore::Store(const StorageContext& context, StorageEvent& event) {
    Prepare(Query::Begin).Run();
    auto rollback = [&] {
        try {
            Prepare(Query::Rollback).Run();
        } catch (const std::exception&) {
            // Nothing more to undo: SQLite has already ended the transaction.
        }
        lastContext_.reset(); // the upsert, if any, was undone
    };
    try {
        if (!lastContext_ || *lastContext_ != context.Details) {
            UpsertContext(context);
        }
        event.ContextId = lastContextId_;
    } catch (...) {
        rollback();
        throw;
    }
    std::exception_ptr insertError;
    try {
        InsertEvent(event);
    } catch (...) {
        insertError = std::current_exception(); // the context row is kept all the same
    }
    try {
        Prepare(Query::Commit).Run();
    } catch (...) {
        rollback();
        if (insertError) {
            std::rethrow_exception(insertError); // the first fault says more than the commit's
        }
        throw;
    }
    if (insertError) {
        std::rethrow_exception(insertError);
    }
    return event.ContextId;
}

std::int64_t EventStore::CountTotalItems() {
    Statement s = Prepare(Query::Count);
    return s.Step() ? s.Int(0) : 0;
}

std::optional<EventStore::TrimPoint> EventStore::FindTrimPoint(std::int64_t limit) {
    Statement s = Prepare(Query::TrimPoint);
    s.Bind(1, limit);
    if (!s.Step()) {
        return std::nullopt;
    }
    return TrimPoint{s.Text(0), s.Int(1)};
}

std::int64_t EventStore::TrimOldest(const TrimPoint& point, std::int64_t chunk) {
    Statement s = Prepare(Query::TrimOldest);
    s.BindText(1, point.createdDt);
    s.Bind(2, point.id);
    s.Bind(3, chunk);
    s.Run();
    return sqlite3_changes64(data_.Connection());
}

std::vector<StorageEvent> EventStore::SelectBatch(int limit) {
    Statement s = Prepare(Query::SelectBatch);
    s.Bind(1, limit);
    std::vector<StorageEvent> batch;
    while (s.Step()) {
        StorageEvent e;
        e.Id = s.Int(0);
        e.CreatedDt = StorageEvent::ParseTime(s.Text(1));
        e.Details = s.Blob(2);
        e.Kind = static_cast<std::int32_t>(s.Int(3));
        e.ContextId = s.Int(4);
        batch.push_back(std::move(e));
    }
    return batch;
}

std::optional<StorageContext> EventStore::LoadContext(std::int64_t id) {
    Statement s = Prepare(Query::LoadContext);
    s.Bind(1, id);
    if (!s.Step()) {
        return std::nullopt;
    }
    StorageContext c;
    c.Id = s.Int(0);
    c.Fingerprint = static_cast<std::int32_t>(s.Int(1));
    c.Details = s.Blob(2);
    return c;
}

void EventStore::DeleteEventsOfContext(std::int64_t contextId) {
    Statement s = Prepare(Query::DeleteOfContext);
    s.Bind(1, contextId);
    s.Run();
}

void EventStore::DeleteEvent(std::int64_t id) {
    Statement s = Prepare(Query::DeleteOne);
    s.Bind(1, id);
    s.Run();
}

void EventStore::DeleteEvents(std::span<const std::int64_t> ids) {
    Prepare(Query::Begin).Run();
    try {
        for (auto id : ids) {
            DeleteEvent(id);
        }
        Prepare(Query::Commit).Run();
    } catch (...) {
        try {
            Prepare(Query::Rollback).Run();
        } catch (const std::exception&) {
        }
        throw;
    }
}

} // namespace marivel::analytics

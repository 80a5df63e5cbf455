#include "analytics/EventStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <stdexcept>

namespace marivel::analytics {

namespace {

// One prepared statement, finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (!db_) {
            throw std::runtime_error("the analytics database is not open");
        }
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Fail();
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(stmt_, index, value)); }
    void BindBlob(int index, const std::string& bytes) {
        Check(
            sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    }
    void BindText(int index, const std::string& text) {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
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
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

EventStore::EventStore(const std::string& databaseName) : data_(databaseName) {
    if (!data_.IsOpen()) {
        return; // every later use throws "not open"; the aggregator logs and goes on
    }
    try {
        // Each event is its own commit on the main thread; the write-ahead log
        // keeps that brief without risking the database on a crash.
        sqlite3_exec(data_.Connection(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                     nullptr, nullptr);
        EnsureTable("StorageEvent",
                    "CREATE TABLE StorageEvent (Id integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
                    "CreatedDt datetime, Details blob, Kind integer, ContextId integer);");
        EnsureTable("StorageContext",
                    "CREATE TABLE StorageContext (Id integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
                    "Fingerprint integer, Details blob);"
                    "CREATE UNIQUE INDEX StorageContext_Fingerprint ON StorageContext(Fingerprint);");
    } catch (const std::exception& e) {
        // Later statements fail on the missing table and are logged where they are used.
        engine::Log::Error(std::string("Analytics: cannot create the event tables: ") + e.what());
    }
}

void EventStore::EnsureTable(const char* name, const char* createSql) {
    Statement count(data_.Connection(),
                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?;");
    count.BindText(1, name);
    if (count.Step() && count.Int(0) > 0) {
        return;
    }
    // The statements are fixed texts of this file; nothing outside reaches them.
    char* error = nullptr;
    if (sqlite3_exec(data_.Connection(), createSql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

std::int64_t EventStore::UpsertContext(const StorageContext& context) {
    Statement s(
        data_.Connection(),
        "INSERT INTO StorageContext(Fingerprint, Details) Values(?, ?) ON CONFLICT (Fingerprint) DO UPDATE "
        "SET Details=EXCLUDED.Details RETURNING Id;");
    s.Bind(1, context.Fingerprint);
    s.BindBlob(2, context.Details);
    if (!s.Step()) {
        throw std::runtime_error("the context upsert returned no row");
    }
    std::int64_t id = s.Int(0);
    s.Run();
    return id;
}

void EventStore::InsertEvent(StorageEvent& event) {
    Statement s(data_.Connection(),
                "INSERT INTO StorageEvent(CreatedDt, Details, Kind, ContextId) VALUES(?, ?, ?, ?);");
    s.BindText(1, StorageEvent::FormatTime(event.CreatedDt));
    s.BindBlob(2, event.Details);
    s.Bind(3, event.Kind);
    s.Bind(4, event.ContextId);
    s.Run();
    event.Id = sqlite3_last_insert_rowid(data_.Connection());
}

std::int64_t EventStore::CountTotalItems() {
    Statement s(data_.Connection(), "SELECT count(1) FROM StorageEvent;");
    return s.Step() ? s.Int(0) : 0;
}

void EventStore::DeleteOldest(std::int64_t count) {
    // Rows of the same second are taken in the order they were stored.
    Statement s(data_.Connection(),
                "DELETE FROM StorageEvent WHERE Id IN (SELECT Id FROM StorageEvent ORDER BY "
                "CreatedDt ASC, Id ASC LIMIT ?);");
    s.Bind(1, count);
    s.Run();
}

std::vector<StorageEvent> EventStore::SelectBatch(int limit) {
    Statement s(
        data_.Connection(),
        "SELECT Id, CreatedDt, Details, Kind, ContextId FROM StorageEvent WHERE ContextId IN (SELECT "
        "ContextId FROM StorageEvent ORDER BY CreatedDt ASC, Id ASC LIMIT 1) ORDER BY CreatedDt ASC, Id ASC "
        "LIMIT ?;");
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
    Statement s(data_.Connection(), "SELECT Id, Fingerprint, Details FROM StorageContext WHERE Id = ?;");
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
    Statement s(data_.Connection(), "DELETE FROM StorageEvent WHERE ContextId = ?;");
    s.Bind(1, contextId);
    s.Run();
}

void EventStore::DeleteEvent(std::int64_t id) {
    Statement s(data_.Connection(), "DELETE FROM StorageEvent WHERE Id = ?;");
    s.Bind(1, id);
    s.Run();
}

} // namespace marivel::analytics

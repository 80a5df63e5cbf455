/*
 * Runs SQL on one SQLite connection that the constructor opens and the destructor closes. When
 * opening fails, the handle is reset to null and the reason kept as text; the three query methods
 * then return their empty result without touching SQLite. Each of them compiles its text into a
 * local statement, steps it and logs any SQLite error, and the statement is finalised on whichever
 * return is taken.
 */
#include "engine/storage/DataService.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <sqlite3.h>

namespace engine {

namespace {
// Finalises the statement when it goes out of scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // Finalising a null statement does nothing, so the returns after a failed prepare need no
    // special case.
    ~Statement() { sqlite3_finalize(stmt); }
};
} // namespace

DataService::DataService(const std::string& databaseName) {
    std::string path = DataFolder::Current().Root().string() + "/" + databaseName;
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. Its message must be copied
        // before the close below, which that handle still needs; without a handle only the result
        // code can be described.
        error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Log::Error("DataService: cannot open " + path + ": " + error_);
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

DataService::~DataService() {
    sqlite3_close(db_);
}

std::optional<long long> DataService::QueryCount(const std::string& sql) {
    if (!db_) {
        return std::nullopt;
    }
    Statement s;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) {
        Log::Error("DataService: " + std::string(sqlite3_errmsg(db_)));
        return std::nullopt;
    }
    int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) {
        // SQLITE_DONE here means that the query ran but gave no row: the result is nullopt, with
        // nothing logged.
        if (rc != SQLITE_DONE) {
            Log::Error("DataService: " + std::string(sqlite3_errmsg(db_)));
        }
        return std::nullopt;
    }
    // SQLite converts the value: a NULL, such as MAX over an empty table, reads as 0 and not as
    // nullopt.
    return sqlite3_column_int64(s.stmt, 0);
}

bool DataService::Execute(const std::string& sql, const std::vector<std::string>& texts) {
    if (!db_) {
        return false;
    }
    Statement s;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) {
        Log::Error("DataService: " + std::string(sqlite3_errmsg(db_)));
        return false;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Parameters count from 1, so texts[0] goes to ?1. SQLITE_TRANSIENT makes SQLite take its
        // own copy of the bytes.
        sqlite3_bind_text(s.stmt, static_cast<int>(i + 1), texts[i].c_str(),
                          static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        Log::Error("DataService: " + std::string(sqlite3_errmsg(db_)));
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::optional<std::string>>>
DataService::QueryPairs(const std::string& sql) {
    std::vector<std::pair<std::string, std::optional<std::string>>> rows;
    if (!db_) {
        return rows;
    }
    Statement s;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) {
        Log::Error("DataService: " + std::string(sqlite3_errmsg(db_)));
        return rows;
    }
    int rc = 0;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        auto text = [&](int column) -> std::optional<std::string> {
            // The type is asked first, because it is only meaningful before sqlite3_column_text
            // converts the value. The byte count comes after that call, so it measures the
            // converted text.
            if (sqlite3_column_type(s.stmt, column) == SQLITE_NULL) {
                return std::nullopt;
            }
            const unsigned char* bytes = sqlite3_column_text(s.stmt, column);
            int size = sqlite3_column_bytes(s.stmt, column);
            return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        };
        // A NULL in the first column becomes an empty string; only the second column keeps the
        // difference.
        rows.emplace_back(text(0).value_or(""), text(1));
    }
    // The loop also ends on an error; the rows read up to then are still returned.
    if (rc != SQLITE_DONE) {
        Log::Error("DataService: " + std::string(sqlite3_errmsg(db_)));
    }
    return rows;
}

} // namespace engine

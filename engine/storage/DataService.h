#pragma once

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// One open SQLite connection to a database file in the app's data folder (read-write, created
// when missing). Every statement goes through a prepared statement; values are bound, never
// spliced into the text.
class DataService {
public:
    explicit DataService(const std::string& databaseName);
    ~DataService();
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    sqlite3* Connection() const { return db_; }
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Error() const { return error_; }

    // The first column of the first row as an integer; nullopt on an error (logged).
    std::optional<long long> QueryCount(const std::string& sql);
    // Runs a statement that returns no rows, with the given texts bound to ?1, ?2, ...
    bool Execute(const std::string& sql, const std::vector<std::string>& texts = {});
    // Every row of a two-column text query, in the order the database returns them; a NULL
    // value reads as nullopt.
    std::vector<std::pair<std::string, std::optional<std::string>>> QueryPairs(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

} // namespace engine

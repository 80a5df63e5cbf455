// The app itself, run headless against a fake analytics service: its session's events reach
// the collection service once each, and a session without a service keeps them for the next.
#include "tests/support/FakeHttpServer.h"

#include "halvern.ember.tallywick.api.model.Events.pb.h"
#include "v2.BackgroundEvent.pb.h"
#include "v2.CompletionEvent.pb.h"
#include "v2.ForegroundEvent.pb.h"
#include "v2.ImpressionEvent.pb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using halvern::ember::tallywick::api::model::Events;

// The event id of a packed event of any of the kinds the app records.
std::string EventIdOf(const google::protobuf::Any& packed) {
    // Takes an empty message of the wanted type and parses into it. Bytes that do not parse give
    // an empty id, which the first test below rejects.
    auto idOf = [&](auto message) {
        return message.ParseFromString(packed.value()) ? message.event_id() : std::string();
    };
    if (packed.type_url() == "v2.CompletionEvent") {
        return idOf(v2::CompletionEvent());
    }
    if (packed.type_url() == "v2.ForegroundEvent") {
        return idOf(v2::ForegroundEvent());
    }
    if (packed.type_url() == "v2.BackgroundEvent") {
        return idOf(v2::BackgroundEvent());
    }
    // A type not named above is read as an impression; this works for the id because the event
    // kinds keep it in the same field.
    return idOf(v2::ImpressionEvent());
}

class AnalyticsEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's data. A
        // process id can come round again, so leftovers of an earlier run are removed first.
        folder_ = fs::temp_directory_path() / ("marivel-e2e-analytics-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        server_.SetReply("/3.1/install", 200, R"({"id":"install-e2e"})", "application/json");
        server_.SetReply("/json", 200, R"({"city":"Lyon","region":"ARA","country_code":"FR"})",
                         "application/json");
        server_.SetHandler("/4.0/events", [this](const httplib::Request& request, httplib::Response&) {
            Events batch;
            // The handler is called while the app's session runs, on a thread other than the
            // test's. The counters and lists below are therefore touched only under this lock, in
            // the tests too.
            std::lock_guard lock(mutex_);
            if (!batch.ParseFromString(request.body)) {
                // An unreadable batch is only counted: a test can assert on it afterwards, which
                // is easier to follow than a failure inside the server's thread.
                ++undecodable_;
                return;
            }
            for (const auto& event : batch.events()) {
                ++received_[EventIdOf(event)];
                kinds_.push_back(event.type_url());
            }
            installationIds_.push_back(batch.context().device().installation_id());
        });
    }
    void TearDown() override {
        // The handler writes to this fixture's fields, so the server stops before anything else
        // goes.
        server_.Stop();
        // With an error code the removal reports a failure without throwing, so a file still in
        // use cannot fail the test here.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // The shipped environment document with the three analytics services at `base`.
    fs::path Environment(const std::string& name, const std::string& base) {
        std::ifstream in(fs::path(MARIVEL_DEFAULT_RESOURCES_DIR) / "APIEnvironmentHolder.json");
        auto document = nlohmann::ordered_json::parse(in);
        document["analytics"]["CollectionUrl"] = base;
        document["analytics"]["InstallationUrl"] = base;
        document["analytics"]["GeoUrl"] = base;
        fs::path file = folder_ / name;
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // a session reads it. The script file below is written the same way.
        std::ofstream(file) << document.dump(2);
        return file;
    }

    // One headless session on the test's data folder that lasts `seconds` on the wall clock.
    int RunSession(const fs::path& environment, int seconds) {
        fs::path script = folder_ / "session.txt";
        std::ofstream(script) << "wait-frames 5\nwait-real-seconds " << seconds << "\n";
        // Sessions of one test share the data folder, so a later one finds the queue and the
        // preferences the earlier one left. The paths are quoted for the shell, and the result is
        // the raw status of std::system, 0 when the app exits with 0.
        std::string command = std::string("'") + MARIVEL_APP_BINARY + "' --headless --data-dir '" +
                              (folder_ / "data").string() + "' --environment '" + environment.string() +
                              "' --script '" + script.string() + "' >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    // Gives empty text when no log was written, so it can be used in failure messages at any
    // point.
    std::string Log() const {
        std::ifstream in(folder_ / "data" / "marivel.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The event ids of the rows queued in "Analytics.db".
    std::vector<std::string> QueuedEventIds() {
        std::vector<std::string> ids;
        sqlite3* db = nullptr;
        if (sqlite3_open((folder_ / "data" / "Analytics.db").c_str(), &db) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // all the same; closing null does nothing.
            sqlite3_close(db);
            return ids;
        }
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT Details FROM StorageEvent ORDER BY Id;", -1, &query, nullptr);
        // The statement stays null when it could not be prepared, for example because the table
        // does not exist. The list is then empty.
        while (query && sqlite3_step(query) == SQLITE_ROW) {
            v2::ImpressionEvent any; // every event kind carries its id in the same field
            // The blob's memory belongs to the statement and is valid only until the next step, so
            // it is copied first.
            std::string bytes(static_cast<const char*>(sqlite3_column_blob(query, 0)),
                              static_cast<std::size_t>(sqlite3_column_bytes(query, 0)));
            any.ParseFromString(bytes);
            ids.push_back(any.event_id());
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        return ids;
    }

    fs::path folder_;
    testing_support::FakeHttpServer server_;
    std::mutex mutex_;
    std::map<std::string, int> received_;
    std::vector<std::string> kinds_;
    std::vector<std::string> installationIds_;
    int undecodable_ = 0;
};

TEST_F(AnalyticsEndToEnd, AHeadlessSessionSendsEachOfItsEventsOnce) {
    // The upload loop waits 4 s before its first pass, so 7 s leave room for the pass and its
    // reply.
    ASSERT_EQ(RunSession(Environment("env.json", server_.BaseUrl()), 7), 0) << Log();
    std::lock_guard lock(mutex_);
    ASSERT_FALSE(received_.empty()) << Log();
    EXPECT_EQ(undecodable_, 0);
    for (const auto& [id, count] : received_) {
        EXPECT_FALSE(id.empty());
        // A count of 2 would mean that a row was sent again after the service had already accepted
        // it.
        EXPECT_EQ(count, 1) << "event " << id << " arrived " << count << " times";
    }
    // The installation completion and the foreground events of the launch.
    EXPECT_NE(std::find(kinds_.begin(), kinds_.end(), "v2.CompletionEvent"), kinds_.end());
    EXPECT_GE(std::count(kinds_.begin(), kinds_.end(), "v2.ForegroundEvent"), 2);
    for (const auto& id : installationIds_) {
        EXPECT_EQ(id, "install-e2e");
    }
    EXPECT_NE(Log().find("Transferred "), std::string::npos);
}

TEST_F(AnalyticsEndToEnd, ASessionWithoutAServiceKeepsItsEventsAndTheNextSendsThem) {
    // Nothing listens on port 1 of the loopback address: every request fails at once.
    ASSERT_EQ(RunSession(Environment("offline.json", "http://127.0.0.1:1"), 5), 0) << Log();
    EXPECT_NE(Log().find("No installationId available yet!  Try again later..."), std::string::npos) << Log();
    // Read between the sessions: the second one empties the queue, and its own events would mix
    // with these.
    auto kept = QueuedEventIds();
    ASSERT_GE(kept.size(), 3u) << "the installation completion and the foreground events stay queued";

    ASSERT_EQ(RunSession(Environment("online.json", server_.BaseUrl()), 7), 0) << Log();
    std::lock_guard lock(mutex_);
    for (const auto& id : kept) {
        // Looking up an unknown id creates an entry of 0, so an event that never arrived fails
        // here as 0 against 1.
        EXPECT_EQ(received_[id], 1) << "event " << id << " of the first session";
    }
}

} // namespace

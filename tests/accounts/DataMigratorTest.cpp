// The one-time import of the previous app's "ziv.sqlite".
#include "accounts/legacy/DataMigrator.h"
#include "accounts/legacy/StoreDB.h"
#include "tests/accounts/AccountsFixture.h"
#include "tests/support/LogCapture.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace marivel;

namespace {

// Two folders matter here: the source folder plays the device's old database folder, and the copy
// the import works on is "ziv.sqlite" directly in the data folder. Tests build the first, run a
// start, then look at the second and at the JSON files written beside it.
class DataMigratorTest : public testing_support::AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        source = DataDir() / "device-databases";
        std::filesystem::create_directories(source);
    }

    // Writes the legacy database with these rows into the device folder.
    void MakeLegacyDatabase(const std::vector<std::pair<std::string, std::string>>& rows) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((source / "ziv.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* create = nullptr;
        // The key is a primary key, so a test that passes the same key twice fails at the insert's
        // SQLITE_DONE check.
        sqlite3_prepare_v2(db, "CREATE TABLE data (key TEXT PRIMARY KEY, value TEXT)", -1, &create, nullptr);
        ASSERT_EQ(sqlite3_step(create), SQLITE_DONE);
        sqlite3_finalize(create);
        for (const auto& [key, value] : rows) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO data (key, value) VALUES (?1, ?2)", -1, &insert, nullptr);
            // SQLITE_TRANSIENT makes SQLite copy the text at once, and the length of -1 reads up
            // to the terminating zero.
            sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            // Each statement is finalized before the close, because sqlite3_close refuses to close
            // a connection that still has open statements.
            sqlite3_finalize(insert);
        }
        sqlite3_close(db);
        DataMigrator::legacySourceFolder = source;
    }

    // Counts the marker in the copy, not in the source. The key is unique, so the result is 0 or
    // 1, or -1 when the query cannot run, for example because there is no "data" table.
    long long MarkerRows() {
        sqlite3* db = nullptr;
        sqlite3_open((DataDir() / "ziv.sqlite").c_str(), &db);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM data WHERE key = 'migrated'", -1, &count, nullptr);
        long long n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
        sqlite3_finalize(count);
        sqlite3_close(db);
        return n;
    }

    // A start with the manager's step and the start-up completion's gameplay phase.
    void StartAndComplete() {
        UserDataManager::ResetForTests();
        // The source folder has to be in place before StartUp, which already copies the database
        // and chooses the mode; MigrateGameplay then finishes the import and leaves the marker.
        DataMigrator::legacySourceFolder = source;
        StartUp();
        DataMigrator::MigrateGameplay();
    }

    std::filesystem::path source;
};

// Progress with deliberate odd entries: "bad" has no "c" count, so two of three answers survive;
// "story7_gems" holds gems per story; "story3" is a bare integer where an object could stand. The
// read count of story1 is 3, and the tests look for that number after an import.
const std::string kDefaultData =
    R"({"cat_answer":{"q1":{"c":1},"q2":{"c":1},"bad":{}},"cat_read":{"story1":{"c":3}},"cat_download":{},)"
    R"("ach_story1":{"levels_complete":1,"count":3},"ch_one":{"reqs_complete":["story1"],"state":null},)"
    R"("cp_gems1":{"piece1":2,"piece2":1},"story7_gems":{"gems1":2},"story3":1,"other":5})";

// Without a source file the start logs the fact, stays in mode Nothing and creates no copy, so no
// marker is written either.
TEST_F(DataMigratorTest, NoLegacyDatabase) {
    testing_support::LogCapture log;
    StartAndComplete();
    EXPECT_EQ(log.Count("Internal database does not exist."), 1);
    EXPECT_TRUE(log.Contains("[DATA MIGRATOR] No Database found at: "));
    EXPECT_EQ(DataMigrator::mode(), DataMigrator::Mode::Nothing);
    EXPECT_FALSE(DataFileExists("ziv.sqlite"));
}

TEST_F(DataMigratorTest, DeviceWithoutAccountImportsItsProgressOnce) {
    // There are no "kids" or "current_user" rows, and that is what makes this a device without an
    // account.
    MakeLegacyDatabase({{"default_data", kDefaultData},
                        {"settings_qel", R"({"music_volume":0.5,"music_mute":true})"},
                        {"language_id", "fr"}});
    testing_support::LogCapture log;
    StartAndComplete();
    EXPECT_EQ(log.Count("Database copied to external storage successfully."), 1);
    EXPECT_FALSE(GameManager::promptForLoginAtStartup);
    EXPECT_EQ(MarkerRows(), 1);

    auto& kids = *UserDataManager::Data()->kids;
    ASSERT_EQ(kids.size(), 1u);
    // The progress goes to a single kid with the id -1, which no server gave out, and that kid
    // becomes the current one.
    EXPECT_EQ(kids[0]->id, -1);
    EXPECT_EQ(UserDataManager::CurrentKid(), kids[0].get());
    const PlayerProgress& p = kids[0]->progress;
    EXPECT_EQ(p.Questions.size(), 2u) << "the answer without a count is skipped";
    ASSERT_EQ(p.Stories.size(), 1u);
    EXPECT_EQ(p.Stories[0].read_count, 3);
    // "cat_download" is empty, so a story known only from "cat_read" counts as read but not as
    // downloaded.
    EXPECT_FALSE(p.Stories[0].is_downloaded);
    ASSERT_NE(p.Achievements.size(), 0u);
    EXPECT_EQ(p.Achievements[0].id, "ach_story1");
    // The progress comes from "count", which is 3, and not from "levels_complete", which is 1.
    EXPECT_EQ(p.Achievements[0].progress, 3);
    EXPECT_EQ(p.Challenges.at(0).reqs_complete, std::vector<std::string>{"story1"});
    EXPECT_EQ(p.NumberCollected("cp_gems1", "piece1"), 2);
    // Only the ending "gems" is cut from the legacy key, so "story7_gems" is stored under
    // "story7_" with its underscore.
    EXPECT_EQ(p.gemsCollectedPerStory.at("story7_").at("gems1"), 2);
    EXPECT_EQ(p.gemsCollectedPerStory.count("story3"), 0u) << "an integer story member is ignored";

    EXPECT_EQ(ReadDataFile("localAccountData.json"), "null");
    EXPECT_NE(ReadDataFile("settings.json").find("\"music_mute\":true"), std::string::npos);
    // The legacy row says "fr", while the settings file stores the name with a leading underscore.
    EXPECT_NE(ReadDataFile("settings.json").find("\"language\":\"_fr\""), std::string::npos);
    EXPECT_NE(ReadDataFile("kids.json").find("\"story7_\":{\"gems1\":2}"), std::string::npos);

    // The second start finds the marker in the copy and imports nothing.
    std::string kidsAfterImport = ReadDataFile("kids.json");
    // Cleared so that the check for "Database copied" sees only the second start's lines.
    log.Clear();
    StartAndComplete();
    EXPECT_EQ(DataMigrator::mode(), DataMigrator::Mode::Nothing);
    EXPECT_EQ(MarkerRows(), 1);
    EXPECT_EQ(ReadDataFile("kids.json"), kidsAfterImport);
    EXPECT_FALSE(log.Contains("Database copied"));
}

// The same progress as before, but with a kid list and a signed-in user: the import keeps the
// language, asks for a sign-in and leaves the legacy progress out.
TEST_F(DataMigratorTest, DeviceUsedWithAnAccountAsksForSignIn) {
    MakeLegacyDatabase({{"default_data", kDefaultData},
                        {"kids", R"([{"avatarId":1,"colorId":3,"createdDt":"x","id":12,"name":"Kim"}])"},
                        {"12_data", kDefaultData},
                        {"current_user", R"({"email":"a@b.c"})"},
                        {"language_id", "_he"}});
    // The steps of StartAndComplete are written out so that the state between StartUp and
    // MigrateGameplay can be checked.
    UserDataManager::ResetForTests();
    DataMigrator::legacySourceFolder = source;
    StartUp();
    EXPECT_EQ(DataMigrator::mode(), DataMigrator::Mode::Accounts);
    EXPECT_TRUE(GameManager::promptForLoginAtStartup);
    EXPECT_NE(ReadDataFile("settings.json").find("\"language\":\"_he\""), std::string::npos);
    // A result of 0 rather than -1 shows that the copy and its table already exist and only the
    // marker is absent.
    EXPECT_EQ(MarkerRows(), 0) << "the marker waits for the start-up completion";
    DataMigrator::MigrateGameplay();
    EXPECT_EQ(MarkerRows(), 1);
    EXPECT_EQ(UserDataManager::Data()->kids->size(), 1u) << "no legacy kid is imported";
    // Both "default_data" and "12_data" held a read story, so an empty list shows that neither was
    // used.
    EXPECT_EQ(UserDataManager::CurrentKid()->progress.Stories.size(), 0u);
}

TEST_F(DataMigratorTest, MarkerOrEmptyTableStopsTheImport) {
    // The marker is already in the source, so the copy brings it along and the import stops before
    // it writes any settings.
    MakeLegacyDatabase({{"migrated", "true"}, {"default_data", kDefaultData}});
    StartAndComplete();
    EXPECT_EQ(DataMigrator::mode(), DataMigrator::Mode::Nothing);
    EXPECT_FALSE(DataFileExists("settings.json"));
    EXPECT_EQ(MarkerRows(), 1);

    // Both files have to go: the old copy still carries the marker, and CREATE TABLE would fail on
    // the old source.
    std::filesystem::remove(DataDir() / "ziv.sqlite");
    std::filesystem::remove(source / "ziv.sqlite");
    MakeLegacyDatabase({});
    testing_support::LogCapture log;
    StartAndComplete();
    EXPECT_TRUE(log.Contains("No data in 'data': "));
    // An empty table is marked as well, so it counts as handled although nothing was imported.
    EXPECT_EQ(MarkerRows(), 1);
}

// A first start killed at any point of the import (here: at each log line it writes) loses
// nothing: the next start finds the imported progress, or imports it again, exactly once.
TEST_F(DataMigratorTest, AFirstStartKilledAnywhereInTheImportLosesNothing) {
    MakeLegacyDatabase({{"default_data", kDefaultData}, {"language_id", "fr"}});
    for (int killAt = 1;; ++killAt) {
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            // Everything but the source folder is removed, so each child makes a true first start
            // from the same legacy database, which is written only once.
            if (entry.path() != source) {
                std::filesystem::remove_all(entry.path());
            }
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int lines = 0;
            // Added after the fork, so the listener exists only in the child and the parent's own
            // start below runs to its end.
            engine::Log::AddListener([&](engine::LogLevel, const std::string&) {
                if (++lines == killAt) {
                    ::_exit(9); // as abrupt as a kill: nothing more is written
                }
            });
            StartAndComplete();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Both planned endings, 9 and 0, are normal exits, so a child that crashes on a signal
        // fails here.
        ASSERT_TRUE(WIFEXITED(status));
        const bool completed = WEXITSTATUS(status) == 0;

        StartAndComplete();
        auto& kids = *UserDataManager::Data()->kids;
        ASSERT_EQ(kids.size(), 1u) << "killed at log line " << killAt;
        // One story with a read count of 3 shows that a repeated import neither adds the story
        // again nor sums its count.
        ASSERT_EQ(kids[0]->progress.Stories.size(), 1u) << "killed at log line " << killAt;
        EXPECT_EQ(kids[0]->progress.Stories[0].read_count, 3);
        EXPECT_EQ(MarkerRows(), 1);
        if (completed) {
            break;
        }
    }
}

// The legacy value is not JSON, so there is no progress to import. The marker is still set, and
// the kid list already on the device must survive in memory and in the file.
TEST_F(DataMigratorTest, AnImportThatFindsNothingReplacesNothing) {
    WriteDataFile("kids.json", R"([{"serverState":3,"id":40,"name":"Ada"}])");
    MakeLegacyDatabase({{"default_data", "not a progress object"}});
    StartAndComplete();
    EXPECT_EQ(MarkerRows(), 1);
    ASSERT_EQ(UserDataManager::Data()->kids->size(), 1u);
    EXPECT_EQ(UserDataManager::Data()->kids->front()->name, "Ada");
    EXPECT_NE(ReadDataFile("kids.json").find("\"Ada\""), std::string::npos);
}

// 2147483647 is the largest 32-bit int. The two stories add up to 2147483647 + 5, which would
// overflow, so the logged total must stay at the limit; the piece count already at the limit must
// arrive unchanged.
TEST_F(DataMigratorTest, LegacyGemCountsAtTheirLimitStayThere) {
    MakeLegacyDatabase({{"default_data", R"({"story1_gems":{"gems1":2147483647},"story2_gems":{"gems1":5},)"
                                         R"("cp_gems1":{"piece1":2147483647}})"}});
    testing_support::LogCapture log;
    StartAndComplete();
    EXPECT_EQ(log.Count("<color=#40e0d0>Story collectibles migrated: 2147483647</color>"), 1);
    EXPECT_EQ(UserDataManager::CurrentKidProgress()->NumberCollected("cp_gems1", "piece1"), 2147483647);
}

// Codes match with or without the leading underscore, but case matters: "fr" would give _fr, while
// "FR" falls back to _en. The inner underscore of "zh_hans" is kept, and an unknown or absent code
// gives _en.
TEST(StoreDB, ParseLanguage) {
    struct Row {
        std::optional<std::string> code;
        Languages expected;
    };
    for (Row row : {Row{"en", Languages::_en}, Row{"_fr", Languages::_fr}, Row{"pt-BR", Languages::_en},
                    Row{"zh_hans", Languages::_zh_hans}, Row{"FR", Languages::_en},
                    Row{std::nullopt, Languages::_en}}) {
        EXPECT_EQ(StoreDB::ParseLanguage(row.code), row.expected) << row.code.value_or("(none)");
    }
}

} // namespace

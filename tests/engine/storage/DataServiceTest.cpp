/*
 * Runs SQL through DataService against a database file to check parameter binding, NULL handling
 * and failure reports. Failures come back as false or an empty optional and leave a line in the
 * log.
 */
#include "engine/storage/DataService.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using DataServiceTest = testing_support::EngineFixture;

// Bound texts are stored as they are, quotes and all, and NULL reads back as no value.
TEST_F(DataServiceTest, BoundTextsAreStoredAsTheyAreAndNullReadsAsNoValue) {
    engine::DataService db("test.db");
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    ASSERT_TRUE(db.Execute("CREATE TABLE t (k TEXT, v TEXT)"));
    // Pasted into the statement this would close the literal and drop the table; bound to ?2 it is
    // only data.
    const std::string tricky = "x'); DROP TABLE t; --";
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?1, ?2)", {"a", tricky}));
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?1, NULL)", {"b"}));
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM t"), 2);
    // The order is requested because SQL promises none, and the checks below go by index.
    auto rows = db.QueryPairs("SELECT k, v FROM t ORDER BY k");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].second, tricky);
    EXPECT_EQ(rows[1].second, std::nullopt);
}

TEST_F(DataServiceTest, ABrokenStatementIsLoggedAndAnswersNothing) {
    engine::DataService db("test.db");
    testing_support::LogCapture log;
    EXPECT_FALSE(db.Execute("NOT SQL"));
    // An empty optional keeps a failed query apart from a count of 0.
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM missing"), std::nullopt);
    EXPECT_TRUE(log.Contains("DataService: "));
}

} // namespace

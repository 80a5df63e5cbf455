/*
 * Checks the SQLite store that keeps analytics events until they are uploaded, and the kind
 * numbers by which stored bytes become messages again. An event row points at a context row, so
 * the tests first upsert a context and then insert events under the id it returns. Batches and
 * trimming go by age, which is why many tests fix the wall clock before adding a row. Several
 * tests also open the same file through plain SQLite, to prepare an older database, to make an
 * insert fail or to look at the schema.
 */
#include "analytics/EventStore.h"
#include "analytics/EarlyEventStore.h"
#include "analytics/EventKinds.h"
#include "engine/core/WallClock.h"
#include "halvern.ember.tallywick.api.model.AnalyticsContext.pb.h"
#include "tests/support/EngineFixture.h"
#include "v2.ImpressionEvent.pb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace marivel::analytics;

TEST(EventKinds, KindsAreTheDigestPrefixOfTheirNames) {
    // The numbers are spelled out because rows on disk hold them: a changed digest or a renamed
    // message would make events stored by an earlier run undecodable.
    const std::pair<const char*, std::int32_t> kinds[] = {
        {"BackgroundEvent", -1356907912}, {"CompletionEvent", 303833177},
        {"ForegroundEvent", 74976766},    {"ImpressionEvent", 1180557031},
        {"InteractionEvent", -773686204}, {"UserPropertiesEvent", -1300573422},
    };
    const auto& table = EventKinds::MakeTypeMap();
    EXPECT_EQ(table.size(), 6u);
    for (auto [name, kind] : kinds) {
        EXPECT_EQ(EventKinds::Hashify(name), kind) << name;
        ASSERT_TRUE(table.count(kind)) << name;
        // The table holds factories, so the lookup is followed by a call that makes a new, empty
        // message of that kind.
        EXPECT_EQ(table.at(kind)()->GetDescriptor()->name(), name);
        EXPECT_EQ(EventKinds::KindOf(*table.at(kind)()), kind) << name;
    }
    // A message of no known kind is keyed by its name all the same.
    const halvern::ember::tallywick::api::model::AnalyticsContext context;
    EXPECT_EQ(EventKinds::KindOf(context), EventKinds::Hashify("AnalyticsContext"));
}

class EventStoreTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        engine::WallClock::SetSource({});
        EngineFixture::TearDown();
    }
    void SetSeconds(long long s) {
        engine::WallClock::SetSource(
            [s] { return std::chrono::system_clock::time_point(std::chrono::seconds(s)); });
    }
    // The fingerprint is computed from the bytes, so equal bytes lead to the same row and the same
    // id.
    std::int64_t Context(EventStore& store, const std::string& bytes) {
        StorageContext c;
        c.Details = bytes;
        c.Fingerprint = StorageContext::Hashify(bytes);
        return store.UpsertContext(c);
    }
    // The row takes its creation time from the wall clock, so SetSeconds has to be called before
    // this and not after.
    StorageEvent Add(EventStore& store, std::int64_t contextId, const std::string& eventId) {
        v2::ImpressionEvent e;
        e.set_event_id(eventId);
        StorageEvent row(contextId);
        row.SetDetails(e);
        store.InsertEvent(row);
        return row;
    }
    static std::string EventIdOf(const StorageEvent& row) {
        auto message = row.DecodeDetails();
        // The cast is unchecked, so this helper is only for rows that hold an ImpressionEvent, as
        // the ones made by Add do.
        return static_cast<v2::ImpressionEvent&>(*message).event_id();
    }
};

// A store opened ahead is handed over once, and only for its own name; the end of the run closes
// one that nothing took.
TEST_F(EventStoreTest, AStoreOpenedEarlyIsTakenOnceForItsName) {
    EarlyEventStore::Start("Early.db");
    // Asking for another name gives null and leaves the waiting store where it is, as the next
    // call shows.
    EXPECT_EQ(EarlyEventStore::Take("Other.db"), nullptr);
    auto store = EarlyEventStore::Take("Early.db");
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->IsOpen());
    Add(*store, Context(*store, "ctx-early"), "e1");
    EXPECT_EQ(store->CountTotalItems(), 1);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "Early.db"));
    EXPECT_EQ(EarlyEventStore::Take("Early.db"), nullptr) << "handed over once";

    EarlyEventStore::Start("Early2.db");
    EarlyEventStore::Drop();
    EXPECT_EQ(EarlyEventStore::Take("Early2.db"), nullptr);
}

TEST_F(EventStoreTest, AnEventRoundTripsWithItsContextAndTime) {
    SetSeconds(1'700'000'000);
    EventStore store;
    ASSERT_TRUE(store.IsOpen());
    auto contextId = Context(store, "ctx-a");
    Add(store, contextId, "e1");
    auto batch = store.SelectBatch(250);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(EventIdOf(batch[0]), "e1");
    EXPECT_EQ(batch[0].Kind, 1180557031);
    EXPECT_EQ(batch[0].ContextId, contextId);
    // The text is 1'700'000'000 seconds after the epoch written in UTC, so it does not depend on
    // the machine's time zone.
    EXPECT_EQ(StorageEvent::FormatTime(batch[0].CreatedDt), "2023-11-14 22:13:20");
    auto context = store.LoadContext(contextId);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->Details, "ctx-a");
    EXPECT_NE(batch[0].ToString().find("e1"), std::string::npos);
}

TEST_F(EventStoreTest, TheContextUpsertKeepsOneRowPerFingerprintAndTakesTheNewBytes) {
    EventStore store;
    auto a = Context(store, "ctx-a");
    auto b = Context(store, "ctx-b");
    EXPECT_NE(a, b);
    EXPECT_EQ(Context(store, "ctx-a"), a);

    // A different context with the same fingerprint takes the row over.
    StorageContext clash;
    clash.Details = "ctx-clash";
    // Two contexts that share a fingerprint are hard to come by, so the collision is made by
    // giving one the other's value.
    clash.Fingerprint = StorageContext::Hashify("ctx-a");
    EXPECT_EQ(store.UpsertContext(clash), a);
    EXPECT_EQ(store.LoadContext(a)->Details, "ctx-clash");
    EXPECT_FALSE(store.LoadContext(999));
}

// Context b has the oldest event (1000 s), a has ten at 2000 s, and b has 300 more at 3000 s. The
// first batch follows b, so it takes b-old and b0 to b248 and passes over the older events of a.
// Once those 250 are deleted, a0 is the oldest, and the next batch is the ten events of a.
TEST_F(EventStoreTest, ABatchHoldsTheOldestEventsOfTheOldestEventsContext) {
    EventStore store;
    auto a = Context(store, "ctx-a");
    auto b = Context(store, "ctx-b");
    SetSeconds(1000);
    Add(store, b, "b-old");
    SetSeconds(2000);
    for (int i = 0; i < 10; ++i) {
        Add(store, a, "a" + std::to_string(i));
    }
    SetSeconds(3000);
    for (int i = 0; i < 300; ++i) {
        Add(store, b, "b" + std::to_string(i));
    }
    auto first = store.SelectBatch(250);
    ASSERT_EQ(first.size(), 250u);
    EXPECT_EQ(EventIdOf(first[0]), "b-old");
    for (const auto& row : first) {
        EXPECT_EQ(row.ContextId, b);
    }
    // The 300 events share one second, so their order within it is the order of insertion.
    EXPECT_EQ(EventIdOf(first[249]), "b248");
    for (const auto& row : first) {
        store.DeleteEvent(row.Id);
    }
    auto second = store.SelectBatch(250);
    ASSERT_EQ(second.size(), 10u);
    EXPECT_EQ(second[0].ContextId, a);
}

TEST_F(EventStoreTest, DeletingTheOldestKeepsTheNewest) {
    EventStore store;
    auto a = Context(store, "ctx-a");
    for (int i = 0; i < 5; ++i) {
        // The times fall from 100 to 60 while the row ids rise, so trimming by id instead of by
        // time would remove the wrong rows.
        SetSeconds(100 - i * 10); // stored newest first
        Add(store, a, "e" + std::to_string(i));
    }
    EXPECT_FALSE(store.FindTrimPoint(5)) << "five events fit a limit of five";
    // With a limit of 3, the two oldest of five rows have to go: e4 at 60 s and e3 at 70 s.
    auto cut = store.FindTrimPoint(3);
    ASSERT_TRUE(cut);
    // The second argument caps how many rows one call removes, so a long trim can be done in
    // portions with the same cut. Here it takes one row, then the one remaining although 100 are
    // allowed, then none.
    EXPECT_EQ(store.TrimOldest(*cut, 1), 1);
    EXPECT_EQ(store.TrimOldest(*cut, 100), 1);
    EXPECT_EQ(store.TrimOldest(*cut, 100), 0);
    EXPECT_EQ(store.CountTotalItems(), 3);
    auto rest = store.SelectBatch(250);
    EXPECT_EQ(EventIdOf(rest[0]), "e2");
    EXPECT_EQ(EventIdOf(rest[2]), "e0");
    store.DeleteEventsOfContext(a);
    EXPECT_EQ(store.CountTotalItems(), 0);
}

TEST_F(EventStoreTest, AnEarlierDatabaseIsUsedUnchanged) {
    {
        // The inner scope closes the first store, so the second one reads what is in the file.
        EventStore store;
        Add(store, Context(store, "ctx-a"), "kept");
    }
    EventStore again;
    EXPECT_EQ(again.CountTotalItems(), 1);
    EXPECT_EQ(EventIdOf(again.SelectBatch(1).at(0)), "kept");
}

// A database of an earlier run, made without the event indexes: it gets them, and its rows
// and columns stay exactly as they were.
TEST_F(EventStoreTest, AnEarlierDatabaseGetsTheEventIndexesAndKeepsItsRows) {
    v2::ImpressionEvent kept;
    kept.set_event_id("kept");
    std::string hex;
    // Writes the message as a hex blob literal for the SQL below, high half of the byte first:
    // 0x0a becomes "0a". The unsigned type keeps bytes above 127 from giving a negative index.
    for (unsigned char c : kept.SerializeAsString()) {
        hex += "0123456789abcdef"[c >> 4];
        hex += "0123456789abcdef"[c & 15];
    }
    const std::string earlier =
        "CREATE TABLE StorageEvent (Id integer PRIMARY KEY AUTOINCREMENT NOT NULL, CreatedDt datetime, "
        "Details blob, Kind integer, ContextId integer);"
        "CREATE TABLE StorageContext (Id integer PRIMARY KEY AUTOINCREMENT NOT NULL, Fingerprint integer, "
        "Details blob);"
        "CREATE UNIQUE INDEX StorageContext_Fingerprint ON StorageContext(Fingerprint);"
        "INSERT INTO StorageContext VALUES (7, 1, x'01');"
        "INSERT INTO StorageEvent VALUES (3, '2020-01-01 00:00:00', x'" +
        hex + "', 1180557031, 7);";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / "Analytics.db").string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, earlier.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    for (int open = 0; open < 2; ++open) { // and opening it again changes nothing more
        EventStore store;
        auto batch = store.SelectBatch(250);
        ASSERT_EQ(batch.size(), 1u);
        EXPECT_EQ(batch[0].Id, 3);
        EXPECT_EQ(batch[0].ContextId, 7);
        EXPECT_EQ(StorageEvent::FormatTime(batch[0].CreatedDt), "2020-01-01 00:00:00");
        EXPECT_EQ(EventIdOf(batch[0]), "kept");
        EXPECT_EQ(store.LoadContext(7)->Details, "\x01");
    }
    ASSERT_EQ(sqlite3_open((DataDir() / "Analytics.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  db,
                  "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'StorageEvent';",
                  -1, &q, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // An integer primary key has no index entry of its own, so the 2 are the indexes added on
    // opening. The second opening has not added them again.
    EXPECT_EQ(sqlite3_column_int(q, 0), 2);
    sqlite3_finalize(q);
    sqlite3_close(db);
}

// One event is one transaction; when its insert fails, the context row it upserted is kept.
TEST_F(EventStoreTest, AFailedInsertKeepsTheContextRowItsTransactionWrote) {
    EventStore store;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / "Analytics.db").string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE StorageEvent RENAME TO Parked;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    StorageContext context;
    context.Details = "ctx-a";
    context.Fingerprint = StorageContext::Hashify(context.Details);
    v2::ImpressionEvent e;
    e.set_event_id("lost");
    // The context id is a placeholder: Store fills in the real one once it has written the
    // context. It does so even when the insert then throws, and the check below relies on that.
    StorageEvent row(0);
    row.SetDetails(e);
    // The table was renamed through the other connection, so the context is written and the event
    // insert after it fails.
    EXPECT_THROW(store.Store(context, row), std::runtime_error);
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE Parked RENAME TO StorageEvent;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(store.LoadContext(row.ContextId));
    EXPECT_EQ(store.LoadContext(row.ContextId)->Details, "ctx-a");
    // The same bytes again: the same row, and this time the event is stored.
    StorageEvent next(0);
    next.SetDetails(e);
    EXPECT_EQ(store.Store(context, next), row.ContextId);
    EXPECT_EQ(store.CountTotalItems(), 1);
}

TEST_F(EventStoreTest, AnUnknownKindFailsToDecode) {
    StorageEvent row;
    row.Kind = 12345;
    // A kind missing from the table gives out_of_range, while a known kind with unreadable bytes
    // gives runtime_error. Neither type derives from the other, so a caller that wants to handle
    // both has to catch both or their common base.
    EXPECT_THROW(row.DecodeDetails(), std::out_of_range);
    // ToString copes with the same row without throwing and prints a marker in place of the
    // details, so a bad row can still be logged.
    EXPECT_NE(row.ToString().find("Details=???"), std::string::npos);
    row.Kind = EventKinds::Hashify("ImpressionEvent");
    row.Details = "\xff\xff\xff";
    EXPECT_THROW(row.DecodeDetails(), std::runtime_error);
}

} // namespace

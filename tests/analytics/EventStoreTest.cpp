#include "analytics/EventStore.h"
#include "analytics/EventKinds.h"
#include "engine/core/WallClock.h"
#include "tests/support/EngineFixture.h"
#include "v2.ImpressionEvent.pb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace marivel::analytics;

TEST(EventKinds, KindsAreTheDigestPrefixOfTheirNames) {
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
        EXPECT_EQ(table.at(kind)()->GetDescriptor()->name(), name);
    }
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
    std::int64_t Context(EventStore& store, const std::string& bytes) {
        StorageContext c;
        c.Details = bytes;
        c.Fingerprint = StorageContext::Hashify(bytes);
        return store.UpsertContext(c);
    }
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
        return static_cast<v2::ImpressionEvent&>(*message).event_id();
    }
};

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
    clash.Fingerprint = StorageContext::Hashify("ctx-a");
    EXPECT_EQ(store.UpsertContext(clash), a);
    EXPECT_EQ(store.LoadContext(a)->Details, "ctx-clash");
    EXPECT_FALSE(store.LoadContext(999));
}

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
        SetSeconds(100 - i * 10); // stored newest first
        Add(store, a, "e" + std::to_string(i));
    }
    store.DeleteOldest(2);
    EXPECT_EQ(store.CountTotalItems(), 3);
    auto rest = store.SelectBatch(250);
    EXPECT_EQ(EventIdOf(rest[0]), "e2");
    EXPECT_EQ(EventIdOf(rest[2]), "e0");
    store.DeleteEventsOfContext(a);
    EXPECT_EQ(store.CountTotalItems(), 0);
}

TEST_F(EventStoreTest, AnEarlierDatabaseIsUsedUnchanged) {
    {
        EventStore store;
        Add(store, Context(store, "ctx-a"), "kept");
    }
    EventStore again;
    EXPECT_EQ(again.CountTotalItems(), 1);
    EXPECT_EQ(EventIdOf(again.SelectBatch(1).at(0)), "kept");
}

TEST_F(EventStoreTest, AnUnknownKindFailsToDecode) {
    StorageEvent row;
    row.Kind = 12345;
    EXPECT_THROW(row.DecodeDetails(), std::out_of_range);
    EXPECT_NE(row.ToString().find("Details=???"), std::string::npos);
    row.Kind = EventKinds::Hashify("ImpressionEvent");
    row.Details = "\xff\xff\xff";
    EXPECT_THROW(row.DecodeDetails(), std::runtime_error);
}

} // namespace

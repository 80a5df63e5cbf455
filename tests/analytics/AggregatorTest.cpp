/*
 * Runs a real Aggregator against a fake HTTP server and a SQLite file in the fixture's data
 * folder, then checks what was uploaded, what stayed queued and what was logged. Most tests make
 * the aggregator ready, track impressions and call Transmit by hand, so the outcome of a pass can
 * be asserted as soon as it returns. Two tests instead replace the waiter and let Pause start the
 * background loops, which then run on other threads. The fixture's fields feed the aggregator
 * through its options, so a test steers it by assigning them. Preferences outlive an aggregator,
 * so they are reset before and after a test.
 */
#include "analytics/Aggregator.h"
#include "analytics/AppActivate.h"
#include "core/PlayerPrefs.h"
#include "engine/core/WallClock.h"
#include "halvern.ember.tallywick.api.model.Events.pb.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/LogCapture.h"
#include "v2.ForegroundEvent.pb.h"
#include "v2.ImpressionEvent.pb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace marivel;
using namespace marivel::analytics;
using halvern::ember::tallywick::api::model::Events;

class AggregatorTest : public testing_support::EngineFixture {
protected:
    // The default replies are all successes, so a test only replaces the reply whose failure or
    // content it is about.
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::Reset();
        server.SetReply("/4.0/events", 200, "");
        server.SetReply("/3.1/install", 200, R"({"id":"install-1"})", "application/json");
        server.SetReply("/json", 200, R"({"city":"Lyon","region":"ARA","country_code":"FR"})",
                        "application/json");
    }
    void TearDown() override {
        // The aggregator goes first: its option callbacks read this fixture's fields and its
        // requests go to the server, so it must be gone before either is torn down.
        aggregator.reset();
        PlayerPrefs::Reset();
        EngineFixture::TearDown();
    }
    AggregatorOptions Options() {
        AggregatorOptions o;
        // The three services share one base address, so the tests tell their requests apart by
        // path alone.
        o.settings.collectionUrl = server.BaseUrl();
        o.settings.installationUrl = server.BaseUrl();
        o.settings.geoUrl = server.BaseUrl();
        o.settings.geoCredential = "Z2TkXvAkH9NyaY==";
        o.settings.clientId = "0123456789abcdef0123456789abcdef";
        o.settings.androidAppId = "org.example.app";
        o.settings.appVersion = "1.2.3";
        // The callbacks capture the fixture and not the current values: a test that assigns
        // language, signedIn or token changes what the aggregator reads next, without building a
        // new one.
        o.sources.languageCode = [this] { return language; };
        o.sources.timeZone = [] { return std::string("(UTC+00:00)"); };
        o.sources.reachability = [] { return Reachability::ViaLocalAreaNetwork; };
        o.sources.hasAccount = [this] { return signedIn; };
        o.sources.accessToken = [this] { return token; };
        // Unlike the callbacks above, the limit is copied here, so a test has to set trackLimit
        // before Make or MakeReady.
        o.trackLimit = trackLimit;
        return o;
    }
    // Replaces the aggregator of an earlier call. With no id stored and no lookup made, a Transmit
    // on the result sends nothing yet.
    Aggregator& Make() {
        // Of the two version values here, it is the 33 that comes back in the batch, as the system
        // name "Android;33".
        aggregator = std::make_unique<Aggregator>(
            PersistentDeviceContext(DeviceProperties{"M1", "Maker", 33, "13", "Handheld"}), Options());
        return *aggregator;
    }
    // Ready to upload: an installation id in the preferences and a known place.
    Aggregator& MakeReady() {
        // The id differs from the "install-1" that the fake service hands out, so a batch shows
        // which of the two sources its id came from.
        PlayerPrefs::Get().SetString("InstallationId", "install-0");
        Make().RefreshGeo();
        return *aggregator;
    }
    // Uses the aggregator unchecked, so Make, MakeReady or a direct construction has to come
    // first.
    void TrackImpression(const std::string& id) {
        v2::ImpressionEvent e;
        e.set_event_id(id);
        aggregator->Track(e);
    }
    // Searches from the newest request backwards, because lookups go to the same server and may be
    // the last ones in the list. With no upload at all it returns an empty batch, whose
    // events_size() is 0.
    Events LastBatch() {
        Events batch;
        // One local list supplies both ends of the loop; iterators taken from two separate calls
        // might not belong together.
        auto requests = server.Requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->path == "/4.0/events") {
                EXPECT_TRUE(batch.ParseFromString(it->body));
                break;
            }
        }
        return batch;
    }
    // Counts attempts, not successes: an upload answered with a 500 is included.
    int UploadCount() {
        int n = 0;
        for (const auto& r : server.Requests()) {
            n += r.path == "/4.0/events";
        }
        return n;
    }

    testing_support::FakeHttpServer server;
    std::unique_ptr<Aggregator> aggregator;
    std::optional<std::string> language = "en";
    bool signedIn = false;
    std::optional<std::string> token;
    int trackLimit = 20000;
};

TEST_F(AggregatorTest, ASuccessfulUploadSendsTheBatchAndRemovesIt) {
    testing_support::LogCapture log;
    MakeReady();
    TrackImpression("e1");
    TrackImpression("e2");
    aggregator->Transmit();

    // MakeReady has already made a geo request, so uploads are counted by path and not by the
    // total number of requests.
    ASSERT_EQ(UploadCount(), 1);
    // The upload was the last thing to happen, so it is the newest request.
    auto request = server.Requests().back();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.headers.Get("Content-Type"), "application/octet-stream");
    Events batch = LastBatch();
    ASSERT_EQ(batch.events_size(), 2);
    v2::ImpressionEvent first;
    // UnpackTo needs a type URL with a slash before the message name. The one sent is the bare
    // "v2.ImpressionEvent", so the first half gives false and the raw value is parsed directly.
    ASSERT_TRUE(batch.events(0).UnpackTo(&first) || first.ParseFromString(batch.events(0).value()));
    EXPECT_EQ(first.event_id(), "e1");
    EXPECT_EQ(batch.events(0).type_url(), "v2.ImpressionEvent");
    EXPECT_EQ(batch.context().device().installation_id(), "install-0");
    EXPECT_EQ(batch.context().geo().city(), "Lyon");
    EXPECT_EQ(batch.context().application_id(), "org.example.app");
    EXPECT_EQ(batch.context().device().system_name(), "Android;33");
    EXPECT_EQ(batch.context().device().primary_locale(), "en");
    EXPECT_EQ(batch.context().session_id().size(), 36u);
    EXPECT_TRUE(batch.has_sent() && batch.has_sent_micros());
    // The bound of 1000 leaves sent_micros room for the part below a millisecond only, so it
    // complements sent and is no full time of its own.
    EXPECT_LT(batch.sent_micros(), 1000);
    EXPECT_EQ(log.Count("Transferred 2 events!"), 1);
    EXPECT_EQ(aggregator->QueuedEvents(), 0);
}

TEST_F(AggregatorTest, AFailedUploadKeepsTheBatchForTheNextPass) {
    testing_support::LogCapture log;
    MakeReady();
    TrackImpression("e1");
    // A server error, a redirect and a client error have the same effect: the row stays queued.
    // The loop reuses one event, so the count must still be 1 after the third refusal.
    for (int status : {500, 302, 404}) {
        server.SetReply("/4.0/events", status, "no");
        aggregator->Transmit();
        EXPECT_EQ(aggregator->QueuedEvents(), 1) << status;
    }
    EXPECT_EQ(log.Count("Transferred 1 events!"), 0);
    EXPECT_TRUE(log.Contains("Analytics Aggreator Exception: "));
    // A 204 here, where the fixture's default is 200, shows that success does not hang on one
    // status code.
    server.SetReply("/4.0/events", 204, "");
    aggregator->Transmit();
    EXPECT_EQ(aggregator->QueuedEvents(), 0);
    // Three refused passes have not multiplied the event: the accepted batch holds it once.
    EXPECT_EQ(LastBatch().events_size(), 1);
}

// Walks through the two conditions in the order a pass tests them: first the installation id, then
// the place. The event tracked at the start waits in the queue throughout and goes out once both
// are met.
TEST_F(AggregatorTest, NothingIsSentUntilTheInstallationIdAndThePlaceAreKnown) {
    testing_support::LogCapture log;
    Make();
    TrackImpression("e1");
    aggregator->Transmit();
    EXPECT_EQ(
        log.Count("Analytics Aggreator Exception: No installationId available yet!  Try again later..."), 1);
    // Two calls, because the fetch returns the id and RememberInstallId takes it over. Afterwards
    // it is found both in the batch and in the preferences.
    aggregator->RememberInstallId(aggregator->FetchInstallIdFromServer());
    aggregator->Transmit();
    EXPECT_EQ(log.Count("Analytics Aggreator Exception: No geo available yet!  Try again later..."), 1);
    // Both passes gave up before making a request, so the refusal is not the server's.
    EXPECT_EQ(UploadCount(), 0);
    aggregator->RefreshGeo();
    aggregator->Transmit();
    EXPECT_EQ(UploadCount(), 1);
    EXPECT_EQ(LastBatch().context().device().installation_id(), "install-1");
    EXPECT_EQ(PlayerPrefs::Get().GetString("InstallationId"), "install-1");
}

// A batch carries a single context for all its events, so events recorded under different contexts
// need separate uploads. Here a1 and a2 are stored under "en" and b1 under "ar": the first pass
// sends 2 events, the second sends 1.
TEST_F(AggregatorTest, EventsShareAStoredContextUntilSomethingInItChanges) {
    MakeReady();
    TrackImpression("a1");
    TrackImpression("a2");
    language = "ar";
    TrackImpression("b1");
    aggregator->Transmit();
    EXPECT_EQ(LastBatch().events_size(), 2);
    // The language was already "ar" when this batch left, so the context is the one stored when
    // the events were tracked, not the one at sending.
    EXPECT_EQ(LastBatch().context().device().primary_locale(), "en");
    aggregator->Transmit();
    EXPECT_EQ(LastBatch().events_size(), 1);
    EXPECT_EQ(LastBatch().context().device().primary_locale(), "ar");
}

TEST_F(AggregatorTest, TheSignedInUserIdComesFromTheTokensSubClaim) {
    testing_support::LogCapture log;
    MakeReady();
    // The steps run in order on one aggregator and depend on each other: the third and fourth
    // expect 42137 only because the second set it. An expected nullopt means that the user id
    // field is absent, which is different from holding 0.
    const std::vector<std::tuple<bool, std::optional<std::string>, std::optional<int>>> steps = {
        {false, std::nullopt, std::nullopt},
        {true, "h.eyJzdWIiOiI0MjEzNyJ9.s", 42137}, // {"sub":"42137"}
        {true, std::nullopt, 42137},               // no token: the id stays
        {true, "garbage", 42137},                  // a bad token: logged, the id stays
        {false, std::nullopt, std::nullopt},       // signed out
    };
    for (const auto& [account, accessToken, expected] : steps) {
        signedIn = account;
        token = accessToken;
        TrackImpression("e");
        auto live = aggregator->LiveContext();
        EXPECT_EQ(live.has_user_id(), expected.has_value());
        if (expected) {
            EXPECT_EQ(live.user_id(), *expected);
        }
    }
    // Exactly one report over five steps: a missing token while signed in is not an error, only
    // the malformed one is.
    EXPECT_EQ(log.Count("An error occurred while updating the analytics context: The access token is not a "
                        "JSON Web Token"),
              1);
}

// Five events against a limit of 3: e0 and e1 are the oldest and are dropped, so the batch starts
// with e2.
TEST_F(AggregatorTest, APassTrimsTheQueueToItsLimitFirst) {
    trackLimit = 3;
    MakeReady();
    for (int i = 0; i < 5; ++i) {
        // The events are created at seconds 1000 to 1004, which gives them a definite order by age
        // for the trim. The lambda takes i by value, as it is called after this statement has
        // ended.
        engine::WallClock::SetSource(
            [i] { return std::chrono::system_clock::time_point(std::chrono::seconds(1000 + i)); });
        TrackImpression("e" + std::to_string(i));
    }
    engine::WallClock::SetSource({});
    // The upload must fail here: a successful one would empty the queue and hide how many rows the
    // trim had left.
    server.SetReply("/4.0/events", 500, "");
    aggregator->Transmit();
    EXPECT_EQ(aggregator->QueuedEvents(), 3);
    Events batch;
    ASSERT_TRUE(batch.ParseFromString(server.Requests().back().body));
    v2::ImpressionEvent oldest;
    ASSERT_TRUE(oldest.ParseFromString(batch.events(0).value()));
    EXPECT_EQ(oldest.event_id(), "e2");
}

TEST_F(AggregatorTest, AMissingContextDropsItsEventsAndAnUndecodableRowIsDropped) {
    testing_support::LogCapture log;
    MakeReady();
    TrackImpression("e1");
    TrackImpression("e2");
    sqlite3* db = nullptr;
    auto path = (DataDir() / "Analytics.db").string();
    // A second connection to the aggregator's own database file, used to damage rows behind its
    // back while it stays open.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // 5 is not a key of the kind table, so the row cannot be turned back into a message. Ids start
    // at 1 in the new file, so the damaged row is e1 and e2 stays readable.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE StorageEvent SET Kind = 5 WHERE Id = 1;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    aggregator->Transmit();
    EXPECT_EQ(LastBatch().events_size(), 1) << "the good row still goes";
    EXPECT_EQ(aggregator->QueuedEvents(), 0);

    TrackImpression("e3");
    // With the context table emptied, e3's row points at a context that no longer exists. There is
    // nothing to send it with, so the pass drops it and the queue ends at 0 instead of keeping a
    // row that could never leave.
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM StorageContext;", nullptr, nullptr, nullptr), SQLITE_OK);
    aggregator->Transmit();
    EXPECT_EQ(
        log.Count("Analytics Aggreator Exception: No context available!  Move on to a different event..."),
        1);
    EXPECT_EQ(aggregator->QueuedEvents(), 0);
    sqlite3_close(db);
}

// A stored context that does not parse would stall the queue for ever: its events go the way
// of a missing context's, and later events still upload.
TEST_F(AggregatorTest, AStoredContextThatCannotBeReadDropsOnlyItsEvents) {
    testing_support::LogCapture log;
    MakeReady();
    TrackImpression("e1");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / "Analytics.db").string().c_str(), &db), SQLITE_OK);
    // Three 0xff bytes all announce a further byte, so they end in the middle of a protobuf tag
    // and cannot parse. The update has no WHERE clause because e1's context is the only one stored
    // at this point.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE StorageContext SET Details = x'ffffff';", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    language = "fr"; // a new context for the next event
    TrackImpression("e2");
    aggregator->Transmit();
    EXPECT_EQ(
        log.Count("Analytics Aggreator Exception: No context available!  Move on to a different event..."),
        1);
    EXPECT_TRUE(log.Contains("the stored context 1 cannot be read"));
    // The first pass is used up by the bad context: it drops e1 and uploads nothing. Of the two
    // events e2 is left, and it takes a second pass to send it.
    EXPECT_EQ(UploadCount(), 0);
    EXPECT_EQ(aggregator->QueuedEvents(), 1);
    aggregator->Transmit();
    ASSERT_EQ(UploadCount(), 1);
    v2::ImpressionEvent sent;
    ASSERT_TRUE(sent.ParseFromString(LastBatch().events(0).value()));
    EXPECT_EQ(sent.event_id(), "e2");
    EXPECT_EQ(aggregator->QueuedEvents(), 0);
}

// The upload loop waits 30 s after every pass, whatever its outcome: a batch refused with a
// 500 goes again after that wait.
TEST_F(AggregatorTest, ABatchRefusedWithA500IsSentAgainThirtySecondsLater) {
    std::mutex mutex;
    std::vector<long long> uploadWaits; // the waits of the upload loop, in order
    int answered = 0;
    server.SetHandler("/4.0/events", [&](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(mutex);
        // Only the first upload is refused. The handler runs on the server's side while the test
        // thread reads the same counter later, hence the lock.
        response.status = answered++ == 0 ? 500 : 200;
    });
    AggregatorOptions options = Options();
    // Stands in for real waiting, so 34 seconds of delays pass at once. It is shared by all
    // background loops, which it can tell apart by the length of the wait only.
    options.waiter = [&](std::chrono::milliseconds d, CancellationSignal* signal) {
        if (d.count() == 4000 || d.count() == 30000) {
            std::lock_guard lock(mutex);
            uploadWaits.push_back(d.count());
            // The trace is 4000, first pass (500), 30000, second pass (200), 30000. The third wait
            // makes the list longer than 2 and falls through to the signal below, so no third
            // upload follows. The lock ends with the enclosing block, before that long wait; held
            // any longer it would block the handler and the test.
            if (uploadWaits.size() <= 2) {
                return; // the first pass and the one after it run at once
            }
        }
        if (d.count() == 2000) {
            return; // the geo lookup's first delay
        }
        if (signal) {
            signal->WaitFor(std::chrono::seconds(30));
        }
    };
    PlayerPrefs::Get().SetString("InstallationId", "install-0");
    // Built directly, because Make would use fresh options without this waiter.
    aggregator = std::make_unique<Aggregator>(PersistentDeviceContext(), options);
    // The place is fetched before the loops start, so the first pass cannot be skipped for want of
    // it and really reaches the server.
    aggregator->RefreshGeo();
    TrackImpression("e1");
    aggregator->Pause(false);
    // Polls for at most 500 times 10 ms, so a broken loop fails the check below after about 5 s
    // instead of hanging.
    for (int i = 0; i < 500 && aggregator->QueuedEvents() != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(aggregator->QueuedEvents(), 0);
    // The waiter and the handler hold this test's locals by reference, so background work must be
    // over before they go out of scope. End comes first, as the loops would otherwise go on from
    // one wait to the next.
    aggregator->End();
    aggregator->WaitForBackgroundWork();
    std::lock_guard lock(mutex);
    EXPECT_EQ(answered, 2);
    // At least 2 and not exactly 2: the loop may or may not have entered its third wait before it
    // was ended.
    ASSERT_GE(uploadWaits.size(), 2u);
    EXPECT_EQ(uploadWaits[0], 4000);
    EXPECT_EQ(uploadWaits[1], 30000);
    auto uploads = server.Requests();
    // Geo requests reach the same server and would upset the count and the indexes below.
    std::erase_if(uploads, [](const auto& r) { return r.path != "/4.0/events"; });
    ASSERT_EQ(uploads.size(), 2u);
    Events first, second;
    ASSERT_TRUE(first.ParseFromString(uploads[0].body));
    ASSERT_TRUE(second.ParseFromString(uploads[1].body));
    ASSERT_EQ(second.events_size(), 1);
    EXPECT_EQ(first.events(0).value(), second.events(0).value()) << "the same event goes again";
}

TEST_F(AggregatorTest, AnEventThatCannotBeWrittenIsKeptAndWrittenWithTheNextOne) {
    testing_support::LogCapture log;
    MakeReady();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / "Analytics.db").string().c_str(), &db), SQLITE_OK);
    // Renaming the table makes the insert fail with a real SQLite error while the database itself
    // stays usable.
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE StorageEvent RENAME TO Parked;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    TrackImpression("e1");
    EXPECT_TRUE(log.Contains("Cannot insert event due to SQLite error: "));
    EXPECT_EQ(aggregator->HeldEvents(), 1u);
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE Parked RENAME TO StorageEvent;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Tracking e2 is what triggers the retry: the held e1 is written first and e2 after it, so the
    // batch keeps the order in which they were tracked.
    TrackImpression("e2");
    EXPECT_EQ(aggregator->HeldEvents(), 0u);
    aggregator->Transmit();
    auto batch = LastBatch();
    ASSERT_EQ(batch.events_size(), 2);
    v2::ImpressionEvent first;
    ASSERT_TRUE(first.ParseFromString(batch.events(0).value()));
    EXPECT_EQ(first.event_id(), "e1");
}

TEST_F(AggregatorTest, TheGeoComesFromTheServiceOrFromTheLastStoredPlace) {
    Make();
    aggregator->RefreshGeo();
    // The reply's "country_code" ends up in the context's country field.
    EXPECT_EQ(aggregator->LiveContext().geo().country(), "FR");
    EXPECT_EQ(PlayerPrefs::Get().GetString("City"), "Lyon");
    EXPECT_EQ(server.Requests().back().headers.Get("Authorization"), "Basic Z2TkXvAkH9NyaY==");

    // The stored city is changed by hand to something the service never sent, so that the refused
    // lookup below shows its source: "Paris" can only come from the preferences, "Lyon" would be
    // the place still in memory.
    PlayerPrefs::Get().SetString("City", "Paris");
    server.SetReply("/json", 403, "denied");
    aggregator->RefreshGeo();
    EXPECT_EQ(aggregator->LiveContext().geo().city(), "Paris");

    // A null value is accepted and read as empty text, whereas the reply further down lacks
    // "region" altogether and makes the lookup throw.
    server.SetReply("/json", 200, R"({"city":null,"region":"R","country_code":"C"})", "application/json");
    aggregator->RefreshGeo();
    EXPECT_EQ(aggregator->LiveContext().geo().city(), "");
    server.SetReply("/json", 200, R"({"city":"X","country_code":"C"})", "application/json");
    EXPECT_THROW(aggregator->RefreshGeo(), std::runtime_error);
}

TEST_F(AggregatorTest, InstallationRepliesAreReadAsText) {
    Make();
    // The id is a JSON number here, and the caller still gets it as the text "90210".
    server.SetReply("/3.1/install", 200, R"({"id":90210})", "application/json");
    EXPECT_EQ(aggregator->FetchInstallIdFromServer(), "90210");
    auto request = server.Requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "{}");
    EXPECT_EQ(request.headers.Get("Accept"), "application/json");
    // An object without an id, a JSON value that is no object, and text that is no JSON: the three
    // fail with the same exception type, so a caller needs one handler.
    for (const char* bad : {R"({"other":1})", "[1]", "not json"}) {
        server.SetReply("/3.1/install", 200, bad, "application/json");
        EXPECT_THROW(aggregator->FetchInstallIdFromServer(), std::runtime_error) << bad;
    }
    // The body would be acceptable, so it is the status alone that makes this throw.
    server.SetReply("/3.1/install", 503, R"({"id":"x"})", "application/json");
    EXPECT_THROW(aggregator->FetchInstallIdFromServer(), std::runtime_error);
}

TEST_F(AggregatorTest, AResumeLooksUpTheInstallationIdOnceThenUploads) {
    // Base delays pass at once; the long waits between passes sleep until the pause cancels them.
    std::mutex mutex;
    std::condition_variable changed;
    bool uploadLoopResting = false; // the first pass has ended and its loop waits for the next
    AggregatorOptions options = Options();
    options.waiter = [&](std::chrono::milliseconds d, CancellationSignal* signal) {
        if (d.count() <= 4000) {
            // The first pass waits until both lookups have answered, as a real 4 s delay would:
            // a pass that ran before the installation id came would send nothing, and the next
            // one comes only after the loop's long wait. The bound only keeps a broken lookup
            // from hanging the test.
            if (d.count() == 4000) {
                auto& prefs = PlayerPrefs::Get();
                for (int i = 0; i < 500 && (prefs.GetString("InstallationId").empty() ||
                                            prefs.GetString("Country").empty());
                     ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            return;
        }
        if (d.count() == 30000) {
            // The flag is set under the lock and tested in the wait's predicate, so the test
            // notices a rest that began before it started waiting.
            std::lock_guard lock(mutex);
            uploadLoopResting = true;
            changed.notify_all();
        }
        if (signal) {
            signal->WaitFor(std::chrono::seconds(30));
        }
    };
    // Neither an id nor a place is prepared here, so both have to come from the lookups that the
    // resume starts.
    aggregator = std::make_unique<Aggregator>(PersistentDeviceContext(), options);
    TrackImpression("e1");
    aggregator->Pause(false);
    // The three are the installation lookup, the geo lookup and the upload.
    ASSERT_TRUE(server.WaitForRequests(3));
    {
        // The queue empties before the pass ends; a pause during the pass would start no other.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return uploadLoopResting; }));
    }
    EXPECT_EQ(aggregator->QueuedEvents(), 0);
    EXPECT_EQ(PlayerPrefs::Get().GetString("InstallationId"), "install-1");

    // Going to the background: one more pass; coming back: no second lookup.
    aggregator->Track(*AppActivate(true).Get());
    aggregator->Pause(true);
    aggregator->WaitForBackgroundWork();
    EXPECT_EQ(aggregator->QueuedEvents(), 0);
    // The resume starts loops that would rest in the waiter; the pause right after it cancels
    // them, so the wait for background work can return.
    aggregator->Pause(false);
    aggregator->Pause(true);
    aggregator->WaitForBackgroundWork();
    // The fake server has recorded the whole test, so this count covers both resumes.
    int lookups = 0;
    for (const auto& r : server.Requests()) {
        lookups += r.path == "/3.1/install";
    }
    EXPECT_EQ(lookups, 1);
}

} // namespace

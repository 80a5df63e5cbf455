// Queued server writes stay with the account they were made under, through sign-outs, other
// parents' sign-ins, late replies and a server that is down; against the fake app server, which
// knows whose token and whose kid each request is.
#include "accounts/records/Kid.h"
#include "accounts/store/StoreFile.h"
#include "engine/core/Time.h"
#include "tests/accounts/ApiServerFixture.h"
#include "tests/support/LogCapture.h"

using namespace marivel;
using Fault = testing_support::FakeRestServer::Fault;

namespace {

// Runs the real queue and user data manager against a fake server with two accounts. Ann owns
// server kid 11 and Bo owns none, so a write that reaches the server under the wrong account shows
// up as a write of Bo's or as a refusal.
class AccountQueueTest : public testing_support::ApiServerFixture {
protected:
    void SetUp() override {
        ApiServerFixture::SetUp();
        // The hook and the server steps are installed after the base set-up has reset the managers
        // and before StartUp, so start-up already runs with them in place.
        ServerMessageQueue::InstallFrameHook();
        UserDataManager::InstallServerSteps();
        ServerMessageQueue::networkReachable = [this] { return online; };
        for (const char* email : {kAnn, kBo}) {
            rest.AddAccount(email, "secret1");
        }
        rest.AddKid(kAnn, {{"id", 11}, {"name", "Ann"}});
        StartUp();
    }
    void TearDown() override {
        // The function captures this fixture, so it is emptied before the fixture goes away; a
        // later reachability check would otherwise read a destroyed object.
        ServerMessageQueue::networkReachable = nullptr;
        ApiServerFixture::TearDown();
    }

    static constexpr const char* kAnn = "ann@example.test";
    static constexpr const char* kBo = "bo@example.test";

    // The sign-in road of the windows: the token exchange, then the restore.
    void SignIn(const std::string& email) {
        // The restore runs only after a successful exchange, because it needs the new token. A
        // failed ASSERT here returns from this helper and not from the test, so callers that
        // depend on the sign-in check the user id again.
        auto record = ApiManager::SignInWithEmailBasedAccount(email, "secret1");
        ASSERT_TRUE(Await(record));
        ASSERT_TRUE(record->IsSuccess());
        ASSERT_TRUE(RunRoutine(UserDataManager::FillKidDataFromServer()));
        ASSERT_EQ(UserDataManager::Data()->account->userId, UserId(email));
    }
    // The address must be one added in SetUp, since the lookup result is dereferenced unchecked.
    std::string UserId(const std::string& email) const { return rest.Account(email)->userId; }
    // Starts the routine globally and steps frames until it stops, so the result tells whether it
    // ended, not whether its work succeeded.
    bool RunRoutine(engine::Routine<> routine) {
        engine::RoutineHandle handle = engine::Routines::StartGlobal(std::move(routine), "test");
        return RunUntil([&] { return !handle.IsRunning(); });
    }
    // Runs the checks for a while of virtual time, then lets a running pass end.
    void Passes(double seconds = 12) {
        // The deadline is taken from the engine clock, which the frames advance by a sixteenth of
        // a second each. Time alone could stop in the middle of a send, hence the second wait
        // until no pass is running.
        const double until = engine::Time::realtimeSinceStartup() + seconds;
        RunUntil([&] { return engine::Time::realtimeSinceStartup() >= until; }, 1.0 / 16);
        RunUntil([] { return !ServerMessageQueue::Instance().IsSendingMessages(); });
    }
    // A kid made in the kid editor: the next device id, created and current.
    KidPtr MakeKid(const std::string& name) {
        auto kid = std::make_shared<Kid>();
        kid->name = name;
        // The id is taken before the kid is handed over, because the creation uses it; while
        // signed out or offline it is negative and stands in until the server gives a real one.
        kid->id = UserDataManager::Data()->GetNextKidId();
        UserDataManager::CreateNewKidNow(kid);
        return kid;
    }
    // The account's writes that reached the server naming one of the markers (in path or body).
    std::vector<std::string> WritesNaming(const std::string& email, const std::vector<std::string>& markers) {
        std::vector<std::string> out;
        for (const auto& write : rest.Writes()) {
            for (const std::string& marker : markers) {
                // A write counts for an account only if it arrived with that account's token,
                // whatever kid or story it names.
                if (write.email == email && (write.path.find(marker) != std::string::npos ||
                                             write.body.find(marker) != std::string::npos)) {
                    out.push_back(write.method + " " + write.path);
                    // A write that matches two markers is still listed once, so the size of the
                    // result is a number of writes and can be compared with the number of markers.
                    break;
                }
            }
        }
        return out;
    }
    // Looks at the waiting list only; messages in failList are not counted, which is why the tests
    // check that list separately.
    bool QueueHasMessagesOf(const std::string& email) const {
        for (const auto& message : ServerMessageQueue::Instance().Queue().list) {
            if (message->account == UserId(email)) {
                return true;
            }
        }
        return false;
    }

    // Read through networkReachable at each check. Setting it to false holds new writes in the
    // queue without touching the fake server.
    bool online = true;
};

// One road by which A's queued writes could reach B. Each row leaves A's writes queued and B
// signed in; `markers` name A's writes (kid names in bodies, story ids in paths).
class CrossAccountTest;
// The class is declared ahead because act takes it by reference. The size of markers is also the
// expected number of A's writes, so each marker must match exactly one write.
struct CrossAccountRoute {
    const char* name;
    std::function<void(CrossAccountTest&)> act;
    std::vector<std::string> markers;
};

class CrossAccountTest : public AccountQueueTest, public testing::WithParamInterface<CrossAccountRoute> {
public:
    // Public so the rows can drive the fixture.
    using AccountQueueTest::credentials;
    using AccountQueueTest::kAnn;
    using AccountQueueTest::kBo;
    using AccountQueueTest::MakeKid;
    using AccountQueueTest::online;
    using AccountQueueTest::Passes;
    using AccountQueueTest::rest;
    using AccountQueueTest::RunUntil;
    using AccountQueueTest::server;
    using AccountQueueTest::SignIn;
    using AccountQueueTest::StartUp;
};

// Checks both halves of the rule: while B is signed in nothing of A's leaves the queue, and once A
// returns each write goes out exactly once. Empty refusals and an empty failList show that no
// write was tried with the wrong token and then given up.
TEST_P(CrossAccountTest, NothingOfAGoesOutUnderBAndAllOfItUnderAAgain) {
    const CrossAccountRoute& route = GetParam();
    route.act(*this);
    // An ASSERT that fails inside a row only leaves the row's function, so the outcome is checked
    // again here before the queue is judged.
    ASSERT_EQ(UserDataManager::Data()->account->userId, UserId(kBo)) << "the row ends with B signed in";
    // Gives the queue time to send under B. Without it the next checks would hold simply because
    // nothing had been tried yet.
    Passes();

    EXPECT_TRUE(WritesNaming(kBo, route.markers).empty()) << testing::PrintToString(rest.WritesOf(kBo));
    EXPECT_TRUE(rest.Refusals().empty()) << testing::PrintToString(rest.Refusals());
    EXPECT_TRUE(ServerMessageQueue::Instance().Queue().failList.empty());

    UserDataManager::LogOutOfAccount();
    SignIn(kAnn);
    Passes();
    // Equality catches both a lost write and one sent twice, such as a write whose reply arrived
    // after the sign-out.
    EXPECT_EQ(WritesNaming(kAnn, route.markers).size(), route.markers.size())
        << testing::PrintToString(rest.WritesOf(kAnn));
    EXPECT_FALSE(QueueHasMessagesOf(kAnn));
    EXPECT_TRUE(rest.Refusals().empty()) << testing::PrintToString(rest.Refusals());
    EXPECT_TRUE(ServerMessageQueue::Instance().Queue().failList.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Routes, CrossAccountTest,
    testing::Values(
        CrossAccountRoute{"KidCreatedOfflineUnderA",
                          [](CrossAccountTest& t) {
                              t.SignIn(t.kAnn);
                              t.online = false;
                              // The new kid becomes the current one, so story7 is queued for a kid
                              // that has no server id yet and depends on the creation queued
                              // before it.
                              t.MakeKid("Cat");
                              UserDataManager::ServerUpdateStory("story7");
                              UserDataManager::LogOutOfAccount();
                              t.online = true;
                              t.SignIn(t.kBo);
                          },
                          {"Cat", "story7"}},
        CrossAccountRoute{"AsDeviceIdThenBCreatesAKid",
                          [](CrossAccountTest& t) {
                              t.SignIn(t.kAnn);
                              t.online = false;
                              KidPtr cat = t.MakeKid("Cat");
                              // Ann's server kid has the positive id 11, so the first device id is
                              // -1, and the queued writes of this row carry it.
                              ASSERT_EQ(cat->id, -1);
                              UserDataManager::ServerUpdateStory("story7");
                              UserDataManager::LogOutOfAccount();
                              t.online = true;
                              t.SignIn(t.kBo);
                              // Cat is no longer in B's kid list, but A's queued writes still
                              // carry -1. If Dan received -1 too, one device id would stand for
                              // two kids in the same queue, and B's server id could end up on A's
                              // writes.
                              KidPtr dan = t.MakeKid("Dan");
                              EXPECT_LT(dan->id, -1) << "no id that A's queued writes still carry";
                              t.Passes();
                              EXPECT_GE(dan->id, 100) << "B's kid got its server id";
                          },
                          {"Cat", "story7"}},
        CrossAccountRoute{"SignOutMidPass",
                          [](CrossAccountTest& t) {
                              t.SignIn(t.kAnn);
                              // The slow reply keeps the first story in flight, which opens a
                              // window for signing out between the request's arrival and its
                              // answer.
                              t.rest.SetDelay("/4.0/kids/11/stories", std::chrono::milliseconds(300));
                              UserDataManager::ServerUpdateStory("story8");
                              UserDataManager::ServerUpdateStory("story9");
                              // Waits until the server has recorded a write of A's, so the
                              // sign-out falls inside a pass with one story sent and the other
                              // still queued.
                              t.RunUntil([&] { return !t.rest.WritesOf(t.kAnn).empty(); });
                              UserDataManager::LogOutOfAccount();
                              t.rest.SetDelay("/4.0/kids/11/stories", std::chrono::milliseconds(0));
                              t.SignIn(t.kBo);
                          },
                          {"story8", "story9"}},
        CrossAccountRoute{"SignOutDuringTheStartupRefresh",
                          [](CrossAccountTest& t) {
                              t.SignIn(t.kAnn);
                              t.online = false;
                              UserDataManager::ServerUpdateStory("story6");
                              // The next run: the stored account's token is refreshed first.
                              UserDataManager::ResetForTests();
                              // Clearing the managers and the static token imitates a new process,
                              // while the data folder and the credential store keep what the
                              // previous run wrote.
                              ServerMessageQueue::ResetForTests();
                              ApiManager::ResetForTests();
                              APIRequest::tokenResponse.reset();
                              t.online = true;
                              t.rest.SetDelay("/oauth/refresh", std::chrono::milliseconds(300));
                              int tokens = 0;
                              // Counts token announcements. The late refresh reply must produce
                              // none, or it would sign the device back in after the user had
                              // signed out.
                              int subscription = ApiManager::EventTokenUpdated.Subscribe(
                                  [&](HalvernTokenResponse) { ++tokens; });
                              t.StartUp();
                              // Proves that the refresh is still open when the sign-out comes; if
                              // it had finished already, the row would test an ordinary sign-out.
                              ASSERT_TRUE(ApiManager::IsRefreshing());
                              UserDataManager::LogOutOfAccount();
                              t.RunUntil([] { return !ApiManager::IsRefreshing(); });
                              // The handler refers to a local counter, so it is removed before the
                              // row returns and before B's sign-in announces a token of its own.
                              ApiManager::EventTokenUpdated.Unsubscribe(subscription);
                              EXPECT_EQ(tokens, 0);
                              EXPECT_FALSE(UserDataManager::HasAccount()) << "the device stays signed out";
                              EXPECT_FALSE(APIRequest::tokenResponse.has_value());
                              EXPECT_FALSE(t.credentials->Get(StoreFile::TokenCredential).has_value());
                              t.rest.SetDelay("/oauth/refresh", std::chrono::milliseconds(0));
                              UserDataManager::InstallServerSteps();
                              t.SignIn(t.kBo);
                          },
                          {"story6"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountQueueTest, AKidMadeSignedOutGoesOutUnderTheNextAccount) {
    MakeKid("Eve"); // signed out: its creation waits for a token
    Passes();
    EXPECT_TRUE(rest.Writes().empty());
    SignIn(kBo); // bo has no server kids, so the device's kids stay
    Passes();
    // One POST shows that the creation was sent once, under the account that signed in after it
    // was made.
    EXPECT_EQ(rest.WritesOf(kBo), std::vector<std::string>{"POST /4.0/kids"});
    // The negative device id has been replaced by the one from the server, whose new ids are taken
    // here to start at 100.
    EXPECT_GE(UserDataManager::GetKidByName("Eve")->id, 100);
    EXPECT_TRUE(ServerMessageQueue::Instance().Queue().list.empty());
}

// A stored message without an account member is adopted by the account signed in at reading time.
// One that names another account, holds null or has a malformed account stays in the list.
TEST_F(AccountQueueTest, MessagesOfAnEarlierFileBelongToTheAccountSignedInWhenItIsRead) {
    SignIn(kAnn);
    // Only the queue is reset, so Ann stays signed in when the file written below is read.
    ServerMessageQueue::ResetForTests();
    // The account text is spliced in raw, with its leading comma, so one helper can build an
    // absent, numeric, textual or null member.
    auto message = [](const std::string& story, const std::string& account) {
        return R"({"$type":"OAuthAPI.ApiLayer.UpdateStoryMessage, Marivel.Accounts","created":)"
               R"("2026-03-04T06:06:07.5+01:00","kidId":11)" +
               account + R"(,"_storyId":")" + story + R"("})";
    };
    WriteDataFile("ApiPostQueue.json", "{\"list\":[" + message("old", "") + "," +
                                           message("bad", ",\"account\":5") + "," +
                                           message("bo", ",\"account\":\"" + UserId(kBo) + "\"") + "," +
                                           message("none", ",\"account\":null") + "],\"failList\":[]}");
    testing_support::LogCapture log;
    ServerMessageQueue::Instance().ExecuteInit(nullptr);
    EXPECT_EQ(log.Errors(), 1) << "the message with a number for its account is parked";
    Passes();
    EXPECT_EQ(rest.WritesOf(kAnn), std::vector<std::string>{"POST /4.0/kids/11/stories/old"});
    // Of the four messages old has gone out, leaving bad, bo and none; the unreadable one still
    // counts in the list.
    EXPECT_EQ(ServerMessageQueue::Instance().Queue().list.size(), 3u) << "the others wait";
    const std::string file = ReadDataFile("ApiPostQueue.json");
    EXPECT_NE(file.find(R"("account":5)"), std::string::npos) << "the parked one is kept as it was";
}

// The next id is one below the smallest of zero, the kids' ids and the ids carried by queued
// writes. With kid -1 and queued ids -4 and 7 the smallest is -4, so the result is -5; positive
// ids have no influence.
TEST_F(AccountQueueTest, TheNextDeviceKidIdPassesTheIdsOfQueuedWrites) {
    struct Case {
        std::vector<int> kids;
        std::vector<int> queued;
        int next;
    };
    for (const Case& c : std::vector<Case>{{{}, {}, -1},
                                           {{5}, {}, -1},
                                           {{-2, 5}, {}, -3},
                                           {{}, {-1}, -2},
                                           {{-1}, {-4, 7}, -5},
                                           {{-6}, {-2}, -7}}) {
        // Queue and kids are both emptied for each row, because leftovers from the row before
        // would lower the result.
        ServerMessageQueue::Clear();
        UserDataManager::Data()->kids = KidList{};
        for (int id : c.kids) {
            auto kid = std::make_shared<Kid>();
            kid->id = id;
            UserDataManager::Data()->kids->push_back(kid);
        }
        for (int id : c.queued) {
            ServerMessageQueue::UpdateStory(id, "s");
        }
        EXPECT_EQ(UserDataManager::Data()->GetNextKidId(), c.next)
            << testing::PrintToString(c.kids) << " " << testing::PrintToString(c.queued);
    }
}

TEST_F(AccountQueueTest, WithTheServerDownAPassTriesThreeTimesAndTheChecksBackOff) {
    SignIn(kAnn);
    // The fault is set after the sign-in, whose restore has to get the kids from the server.
    rest.SetFault("/4.0/kids", Fault::Status503);
    UserDataManager::ServerUpdateStory("story3");
    std::vector<double> passStarts;
    int tries = 0;
    const int observer =
        AppHttp::Client().AddRequestObserver([&](engine::HttpRequest& request, engine::HttpOperation&) {
            if (request.url.find("/stories/story3") != std::string::npos) {
                // The first of every triesPerPass requests marks a new pass, so passStarts gets
                // one time per pass and not one per try.
                if (tries++ % ServerMessageQueue::triesPerPass == 0) {
                    passStarts.push_back(engine::Time::realtimeSinceStartup());
                }
            }
        });
    auto& queue = ServerMessageQueue::Instance();
    // The interval doubles after each failed pass from 10 up to 160 seconds; the next doubling
    // would be 320 and is held at 300.
    for (double interval : {10.0, 20.0, 40.0, 80.0, 160.0, 300.0, 300.0}) {
        const int before = tries;
        // Waiting for the third try alone is not enough, since the interval is read only after the
        // pass has ended.
        RunUntil([&] { return tries == before + 3 && !queue.IsSendingMessages(); }, 1.0 / 8);
        EXPECT_EQ(queue.CheckInterval(), interval);
        EXPECT_NE(ReadDataFile("ApiPostQueue.json").find("story3"), std::string::npos)
            << "written, still there";
    }
    // Gap i follows pass i, counted from zero, so it should match the interval that pass left
    // behind. For i = 1 that is 5 * 4 = 20 seconds and for i = 5 it is 5 * 64 = 320, capped at
    // 300. The five seconds of slack cover the tries and the frame steps.
    for (std::size_t i = 1; i + 1 < passStarts.size(); ++i) {
        const double gap = passStarts[i + 1] - passStarts[i];
        const double interval = std::min(5.0 * (1 << (i + 1)), 300.0);
        EXPECT_GE(gap, interval) << i;
        EXPECT_LT(gap, interval + 5) << i;
    }
    rest.SetFault("/4.0/kids", Fault::None);
    // The next check may be up to 300 seconds of virtual time away, so this waits for the queue to
    // empty and not for a fixed time.
    RunUntil([&] { return queue.Queue().list.empty() && !queue.IsSendingMessages(); }, 1.0 / 8);
    EXPECT_EQ(queue.CheckInterval(), ServerMessageQueue::sendPostDelay) << "a reply brings the checks back";
    EXPECT_TRUE(queue.Queue().failList.empty());
    // The observer refers to locals of this test and would outlive them in the shared client if it
    // stayed registered.
    AppHttp::Client().RemoveRequestObserver(observer);
}

// The expiry has to be checked before each message and not just at the start of a pass, because
// the queue holds enough work to outlast the usable part of the first token.
TEST_F(AccountQueueTest, ALongPassNeverSendsWithAnExpiringToken) {
    rest.SetTokenLifetime(75); // 15 s before the refresh margin
    SignIn(kAnn);
    rest.SetDelay("/4.0/kids/11/stories", std::chrono::milliseconds(60));
    std::vector<double> marginAtSend;
    const int observer = AppHttp::Client().AddRequestObserver([&](engine::HttpRequest& request,
                                                                  engine::HttpOperation&) {
        if (request.url.find("/stories/") != std::string::npos) {
            // The remaining life is measured as the request leaves; a check after the pass would
            // see only the last token.
            marginAtSend.push_back(ApiManager::TokenExpirationTime() - engine::Time::realtimeSinceStartup());
        }
    });
    for (int i = 0; i < 30; ++i) {
        UserDataManager::ServerUpdateStory("story" + std::to_string(i + 1));
    }
    auto& queue = ServerMessageQueue::Instance();
    // Each frame advances a quarter of a second of virtual time while the replies are delayed, so
    // the thirty sends together use up more than the fifteen seconds available.
    RunUntil([&] { return queue.Queue().list.empty() && !queue.IsSendingMessages(); }, 1.0 / 4);
    AppHttp::Client().RemoveRequestObserver(observer);
    ASSERT_EQ(marginAtSend.size(), 30u);
    for (double margin : marginAtSend) {
        EXPECT_GE(margin, ApiManager::TOKEN_REFRESH_BUFFER) << "a token is refreshed once it has less left";
    }
    int refreshes = 0;
    for (const auto& request : server.Requests()) {
        // The comparison adds one for a refresh request and zero for any other.
        refreshes += request.path == "/oauth/refresh";
    }
    EXPECT_GE(refreshes, 1) << "the pass outlived the first token";
    EXPECT_TRUE(rest.Refusals().empty()) << testing::PrintToString(rest.Refusals());
}

TEST_F(AccountQueueTest, ARefreshWithoutARefreshTokenKeepsTheOneItHad) {
    rest.SetTokenLifetime(61);
    SignIn(kAnn);
    // Taken as a copy, because the stored response is replaced by each refresh.
    const std::string refresh = APIRequest::tokenResponse->refresh_token;
    ASSERT_FALSE(refresh.empty());
    rest.SetRefreshWithoutRefreshToken(true);
    // The second round matters because it starts from the result of the first: a refresh token
    // dropped in round one would be missing here.
    for (int round = 0; round < 2; ++round) {
        const std::string access = APIRequest::tokenResponse->access_token;
        // Waits until less than 59 seconds remain, which is inside the 60-second margin, so the
        // check below must start a refresh.
        RunUntil(
            [] { return engine::Time::realtimeSinceStartup() > ApiManager::TokenExpirationTime() - 59; });
        ASSERT_TRUE(ApiManager::CheckTokenExpiration());
        RunUntil([] { return !ApiManager::IsRefreshing(); });
        ASSERT_TRUE(APIRequest::tokenResponse);
        // A changed access token proves that a refresh took place; without this the unchanged
        // refresh token would prove nothing.
        EXPECT_NE(APIRequest::tokenResponse->access_token, access) << round;
        EXPECT_EQ(APIRequest::tokenResponse->refresh_token, refresh) << round;
        // Memory and the credential store are checked separately, since a blank saved to the store
        // would only hurt at the next start.
        auto stored = StoreFile::LoadToken();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->refresh_token, refresh) << round;
    }
}

} // namespace

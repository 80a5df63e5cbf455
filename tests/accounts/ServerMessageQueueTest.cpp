// The server-write queue: its file, its enqueue rules and its send pass against a fake server.
#include "accounts/queue/AddKidMessage.h"
#include "accounts/queue/EarnAchievementMessage.h"
#include "accounts/queue/UpdateStoryMessage.h"
#include "tests/accounts/ApiServerFixture.h"
#include "tests/accounts/FakeApiUserSteps.h"
#include "tests/support/LogCapture.h"

#include <sys/inotify.h>
#include <unistd.h>

using namespace marivel;

namespace {

// Drives the message queue through its static enqueue calls, then checks three views of the
// result: the summaries in memory, the JSON file and the requests that reached a fake server. A
// test enqueues, runs frames through RunSeconds or RunUntil, and the queue's send pass works
// through the list during those frames. A restart is imitated with ResetForTests, which drops what
// is in memory and leaves the file. Sending needs a held token, so the delivery tests call
// HoldToken before they wait for traffic. The clock is fixed, which makes the stamps in the file
// comparable as exact text.
class ServerMessageQueueTest : public testing_support::ApiServerFixture {
protected:
    void SetUp() override {
        ApiServerFixture::SetUp();
        ServerMessageQueue::InstallFrameHook();
        // The fixed instant is 05:06 plus 7500 ms, so 05:06:07.5 UTC. With the 60 minute offset
        // set below, it is written as 06:06:07.5+01:00, the text that kStamp holds. A change to
        // either value has to be carried into kStamp and into the stamps spelled out in the tests.
        engine::WallClock::SetSource([] {
            return std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + std::chrono::hours(5) +
                   std::chrono::minutes(6) + std::chrono::milliseconds(7500);
        });
        engine::WallClock::SetTimeZoneOffset(std::chrono::minutes(60));
    }
    void TearDown() override {
        // The hook, the clock source and the zone are static and outlive a test. The reachability
        // hook matters most: one test installs a lambda that refers to its own local variable,
        // which is gone by the time this runs.
        ServerMessageQueue::networkReachable = nullptr;
        engine::WallClock::SetSource({});
        engine::WallClock::SetTimeZoneOffset(std::nullopt);
        ApiServerFixture::TearDown();
    }
    static ServerMessageQueue& Queue() { return ServerMessageQueue::Instance(); }
    static std::vector<std::string> Waiting() { return Queue().Summaries(); }
    // Waiting() covers the messages still to be sent, so refused ones are read here from the fail
    // list itself, in the same summary form. A message is expected in one of the two lists, not in
    // both.
    static std::vector<std::string> Failed() {
        std::vector<std::string> out;
        for (const auto& message : Queue().Queue().failList) {
            out.push_back(message->Summary());
        }
        return out;
    }
    // Starts the user data and signs in, so an account and a token with a known expiry are held
    // (a token of unknown age is refreshed first); the sign-in's requests are forgotten.
    void HoldToken() {
        StartUp();
        server.SetReply("/oauth/token", 200,
                        R"({"access_token":"access-1","expires_in":3600,"refresh_token":"r"})",
                        "application/json");
        // The ASSERT macros return from the function they stand in, which works only in a function
        // returning void. That is why this helper hands nothing back.
        ASSERT_TRUE(Await(ApiManager::SignInWithEmailBasedAccount("a@b.c", "pw")));
        ASSERT_FALSE(ApiManager::CheckTokenExpiration());
        // This empties the client's record of attempts, not the server's record of requests.
        // Counts of `sent` therefore start from zero after this call, while server.Requests() can
        // still hold the sign-in.
        sent.clear();
    }
    // Keeps the order of arrival and leaves out token traffic: rfind with position 0 matches only
    // at the start, so "/oauth/token" is dropped and "/4.0/kids" becomes "POST /4.0/kids". Unlike
    // `sent`, it doesn't count an attempt that broke off before the server saw it.
    std::vector<std::string> ServerPaths() {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests()) {
            if (request.path.rfind("/oauth/", 0) != 0)
                paths.push_back(request.method + " " + request.path);
        }
        return paths;
    }
    // The tests use negative ids for kids the server has not numbered yet and positive ids for
    // kids it knows. The id and the state are set separately, so a caller has to choose a pair
    // that fits together.
    static Kid NewKid(int id, const char* name, ServerState state) {
        Kid kid;
        kid.id = id;
        kid.name = name;
        kid.serverState = state;
        return kid;
    }
};

constexpr const char* kStamp = "\"created\":\"2026-03-04T06:06:07.5+01:00\"";

TEST_F(ServerMessageQueueTest, TheFileHoldsTaggedMessagesAndIsReadBackAsTheirKinds) {
    Queue().ExecuteInit(nullptr);
    ServerMessageQueue::UpdateStory(5, "story3");
    ServerMessageQueue::EarnAchievement(5, "ach_x", 2);
    // The comparison is by exact text, so it fixes the order of the fields, the type tags and the
    // underscored names. Renaming a field or reordering the output would change the format that
    // files already on disk are read back from. The account is null because nobody is signed in.
    EXPECT_EQ(
        ReadDataFile("ApiPostQueue.json"),
        std::string("{\"list\":[{\"$type\":\"OAuthAPI.ApiLayer.UpdateStoryMessage, Marivel.Accounts\",") +
            kStamp +
            ",\"kidId\":5,\"account\":null,\"_storyId\":\"story3\"},{\"$type\":\"OAuthAPI.ApiLayer." +
            "EarnAchievementMessage, Marivel.Accounts\"," + kStamp +
            ",\"kidId\":5,\"account\":null,\"_achievementId\":\"ach_x\",\"_levelscomplete\":2}],\"failList\":"
            "[]}");

    Kid kid = NewKid(-1, "Bea", ServerState::Sent);
    ServerMessageQueue::AddKid(kid);
    ServerMessageQueue::UpdateChallenge(5, "ch", "story1");
    ServerMessageQueue::UpdateQuestion(5, "q1");
    ServerMessageQueue::CollectCollectible(5, "set", "item", "story2");
    // The same Kid object is changed after AddKid was called with it. The check below still looks
    // for the form with id -1, so the queued message has to hold its own copy of the kid.
    kid.id = 6;
    ServerMessageQueue::UpdateKid(kid);
    EXPECT_NE(ReadDataFile("ApiPostQueue.json")
                  .find("\"kid\":" + engine::json::ToString(NewKid(-1, "Bea", ServerState::Sent))),
              std::string::npos)
        << "the kid as in kids.json";
    auto before = Waiting();

    // No ExecuteInit follows the reset, so asking for the summaries has to load the file by
    // itself.
    ServerMessageQueue::ResetForTests();
    EXPECT_EQ(Waiting(), before);
    const auto& list = Queue().Queue().list;
    // Two messages from the first half and five from the second make 7. The list keeps the order
    // of the calls, which puts AddKid at index 2. This is an ASSERT because the lines below index
    // into the list.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_NE(dynamic_cast<UpdateStoryMessage*>(list[0].get()), nullptr);
    auto* add = dynamic_cast<AddKidMessage*>(list[2].get());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->kid.name, "Bea");
    EXPECT_EQ(add->created.ToString(), "2026-03-04T06:06:07.5+01:00");
}

TEST_F(ServerMessageQueueTest, AnEnqueueBeforeTheStartupStepKeepsTheEarlierRunsMessages) {
    ServerMessageQueue::UpdateStory(5, "story3");
    ServerMessageQueue::ResetForTests(); // the next run: not loaded yet
    // This enqueue meets a queue that has not read its file. It has to load story3 before it
    // saves, or the save would replace the file with story4 alone. The later ExecuteInit must not
    // load a second time either, as the list would then hold duplicates.
    ServerMessageQueue::UpdateStory(5, "story4");
    Queue().ExecuteInit(nullptr);
    EXPECT_EQ(Waiting(), (std::vector<std::string>{"UpdateStory(5, story3)", "UpdateStory(5, story4)"}));
}

TEST_F(ServerMessageQueueTest, AnUnreadableFileIsKeptAsideAndTheQueueStartsEmpty) {
    // The outer closing brace is left off, so the text is not valid JSON. An unknown type tag
    // alone would not do: a well-formed entry of an unknown kind is parked in the list, as a later
    // test shows.
    WriteDataFile("ApiPostQueue.json", "{\"list\":[{\"$type\":\"Nope\"}]");
    testing_support::LogCapture log;
    Queue().ExecuteInit(nullptr);
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(ReadDataFile("ApiPostQueue.unreadable.json"), "{\"list\":[{\"$type\":\"Nope\"}]");
    ServerMessageQueue::UpdateQuestion(1, "q");
    EXPECT_EQ(Waiting().size(), 1u);
}

TEST_F(ServerMessageQueueTest, RemovingAKidDropsItsMessagesAndQueuesARemovalOnlyIfTheServerKnowsIt) {
    Kid local = NewKid(-1, "Bea", ServerState::Sent);
    ServerMessageQueue::AddKid(local);
    ServerMessageQueue::UpdateStory(-1, "story1");
    ServerMessageQueue::UpdateStory(5, "story1");
    testing_support::LogCapture log;
    // Of the three waiting messages, two belong to kid -1, its creation and story1, and both go.
    // Since the creation never went out, the server has no such kid and a removal would have
    // nothing to act on. The message for kid 5 stays.
    ServerMessageQueue::RemoveKid(local);
    EXPECT_EQ(Waiting(), std::vector<std::string>{"UpdateStory(5, story1)"});
    EXPECT_EQ(log.Count("<color=#8e7cc3>Removed 2 server messages</color>"), 1);
    EXPECT_EQ(log.Count("Kid unsent to server, so not sending remove command to server"), 1);

    // The drop has to come before the new message is queued. In the other order, RemoveKid(5)
    // would itself count among the messages of kid 5 and be swept out with UpdateStory(5, story1).
    ServerMessageQueue::RemoveKid(NewKid(5, "Cy", ServerState::Received));
    EXPECT_EQ(Waiting(), std::vector<std::string>{"RemoveKid(5)"});
    EXPECT_NE(ReadDataFile("ApiPostQueue.json").find("RemoveKidMessage"), std::string::npos);
}

TEST_F(ServerMessageQueueTest, APassSendsInOrderFollowsNewIdsAndParksRefusals) {
    server.SetReply("/4.0/kids", 201, R"({"id":40,"name":"Bea"})", "application/json");
    server.SetReply("/4.0/kids/40/stories/story1", 200, "", "application/json");
    server.SetReply("/4.0/kids/40/achievements/ach", 400, R"({"error":"bad"})", "application/json");
    // Stands in for the step that stores a created kid. The server answers with id 40, and the
    // callback then turns -1 into 40 in the messages still waiting. Without it, the story and the
    // achievement would keep an id that the server can't resolve.
    testing_support::FakeApiUserSteps::Install(
        [](const Kid& kid) { ServerMessageQueue::UpdateKidId(-1, kid.id); });
    Queue().ExecuteInit(nullptr);
    // This message comes first and its kid never gets a server id. The pass has to step over it,
    // which differs from a passing send failure, where the message at the front holds back those
    // behind it.
    ServerMessageQueue::UpdateStory(-3, "s");
    ServerMessageQueue::AddKid(NewKid(-1, "Bea", ServerState::Sent));
    ServerMessageQueue::UpdateStory(-1, "story1");
    ServerMessageQueue::EarnAchievement(-1, "ach", 1);

    RunSeconds(4.9);
    EXPECT_EQ(server.RequestCount(), 0u) << "no token yet";
    HoldToken();
    ServerMessageQueue::ClaimSignedOutMessages(); // queued signed out: the sign-in takes them
    abortNext = 1;                                // the creation's first attempt ends in a connection error
    // Both conditions are needed: the list can shrink to one entry while the pass is still
    // running, and the checks below need a finished pass.
    RunUntil([] { return Queue().Queue().list.size() == 1 && !Queue().IsSendingMessages(); });
    EXPECT_EQ(ServerPaths(), (std::vector<std::string>{"POST /4.0/kids", "POST /4.0/kids/40/stories/story1",
                                                       "POST /4.0/kids/40/achievements/ach"}));
    // Four attempts against three requests at the server: the creation twice, the story once and
    // the achievement once. The aborted attempt appears only on the client's side.
    EXPECT_EQ(sent.size(), 4u) << "the aborted creation was sent again at once";
    EXPECT_EQ(Waiting(), std::vector<std::string>{"UpdateStory(-3, s)"}) << "a kid without a server id waits";
    // The summary shows kid 40 although the message was queued for -1, so the id was replaced
    // before the refusal moved it to the fail list.
    EXPECT_EQ(Failed(), std::vector<std::string>{"EarnAchievement(40, ach, 1)"});
    auto file = ReadDataFile("ApiPostQueue.json");
    EXPECT_NE(file.find("\"failList\":[{\"$type\":\"OAuthAPI.ApiLayer.EarnAchievementMessage"),
              std::string::npos);
}

TEST_F(ServerMessageQueueTest, APassFollowsTheMessageItSentWhenTheListChanges) {
    // The reply is held for 200 ms so that the test can change the list while the first message is
    // still in flight.
    server.SetHandler("/4.0/kids/7/stories/a", [&](const httplib::Request&, httplib::Response& response) {
        server.SleepUnlessStopped(std::chrono::milliseconds(200));
        response.status = 200;
    });
    for (const char* path : {"/4.0/kids/8/stories/b", "/4.0/kids/9/stories/c"}) {
        server.SetReply(path, 200, "", "application/json");
    }
    HoldToken();
    ServerMessageQueue::UpdateStory(7, "a");
    ServerMessageQueue::UpdateStory(8, "b");
    RunUntil([&] { return sent.size() == 1; });
    // The list goes from [7, 8] to [8], and then to [8, 9]. When the reply for kid 7 arrives, a
    // pass that simply removed the first entry would throw away the message for kid 8 unsent. It
    // has to find the message it sent, and accept that it is no longer there.
    ServerMessageQueue::RemoveMessagesForKid(7); // the message in flight leaves meanwhile
    ServerMessageQueue::UpdateStory(9, "c");
    RunUntil([] { return Queue().Queue().list.empty() && !Queue().IsSendingMessages(); });
    EXPECT_EQ(ServerPaths(),
              (std::vector<std::string>{"POST /4.0/kids/7/stories/a", "POST /4.0/kids/8/stories/b",
                                        "POST /4.0/kids/9/stories/c"}));
    EXPECT_TRUE(Failed().empty());
}

TEST_F(ServerMessageQueueTest, ReachabilityChangesAreLoggedOnceWhileMessagesWait) {
    bool reachable = false;
    ServerMessageQueue::networkReachable = [&] { return reachable; };
    testing_support::LogCapture log;
    Queue().ExecuteInit(nullptr);
    RunSeconds(11);
    // The queue is empty for these 11 seconds, so the unreachable network goes unnoticed. The
    // first message below is what starts the checks.
    EXPECT_FALSE(log.Contains("Internet connection changed")) << "checks run only while messages wait";
    HoldToken();
    ServerMessageQueue::UpdateQuestion(1, "q");
    RunSeconds(16);
    // The first "Disconnected" counts as a change, so the queue starts from the assumption that it
    // is connected. However many checks fall within the 16 seconds, the unchanged state adds no
    // further line.
    EXPECT_EQ(log.Count("<color=#2986cc>Internet connection changed: Disconnected</color>"), 1);
    EXPECT_TRUE(sent.empty()) << "nothing goes out while unreachable";
    reachable = true;
    RunSeconds(11);
    EXPECT_EQ(log.Count("<color=#2986cc>Internet connection changed: Connected</color>"), 1);
}

TEST_F(ServerMessageQueueTest, ADeliveredMessageLeavesTheFileBeforeTheNextIsSent) {
    server.SetReply("/4.0/kids/7/stories/a", 200, "", "application/json");
    server.SetHandler("/4.0/kids/8/stories/b", [&](const httplib::Request&, httplib::Response& response) {
        server.SleepUnlessStopped(std::chrono::milliseconds(300));
        response.status = 200;
    });
    HoldToken();
    ServerMessageQueue::UpdateStory(7, "a");
    ServerMessageQueue::UpdateStory(8, "b");
    // A second attempt means that the first reply has been handled. The handler's 300 ms delay
    // leaves time to read the file before the second message is done and leaves it too.
    RunUntil([&] { return sent.size() == 2; });
    // A run killed now, while the second reply is awaited, must not send the first again.
    std::string file = ReadDataFile("ApiPostQueue.json");
    EXPECT_EQ(file.find("\"_storyId\":\"a\""), std::string::npos) << file;
    EXPECT_NE(file.find("\"_storyId\":\"b\""), std::string::npos) << file;
    RunUntil([] { return Queue().Queue().list.empty() && !Queue().IsSendingMessages(); });
}

// How each kind of failed send leaves the queue: only a refusal the server means drops the
// message into the fail list; every passing trouble keeps it first, so nothing behind it goes.
using Fault = testing_support::FakeRestServer::Fault;

// One row of the table below: a fault for story "a" and the way the queue should sort it. The name
// becomes the end of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct SendFailure {
    const char* name;
    Fault fault;
    bool refused;
    const char* waitFor; // a path the test waits for the server to see, or nullptr
};

class ServerMessageQueueFailures : public ServerMessageQueueTest,
                                   public testing::WithParamInterface<SendFailure> {
protected:
    void TearDown() override {
        // Timeout and MaxReplyBytes are static, so the small values set by the test would carry
        // over into whichever test runs next in the process. These lines put back 30 seconds and 8
        // MiB.
        APIRequest::Timeout = std::chrono::seconds(30);
        APIRequest::MaxReplyBytes = 8 * 1024 * 1024;
        ServerMessageQueueTest::TearDown();
    }
};

TEST_P(ServerMessageQueueFailures, SortsTheReplyIntoTransientOrRefused) {
    const SendFailure& failure = GetParam();
    testing_support::FakeHttpServer elsewhere;
    // Both limits are lowered so that the slow and the huge reply run into them quickly: 300 ms in
    // place of 30 s, and 64 KiB in place of 8 MiB.
    APIRequest::Timeout = std::chrono::milliseconds(300);
    APIRequest::MaxReplyBytes = 64 * 1024;
    // Story "b" would succeed if it were sent. Its absence from the requests therefore shows that
    // it was held back, and in the refused rows its delivery is what empties the list.
    server.SetReply("/4.0/kids/8/stories/b", 200, "", "application/json");
    server.SetReply("/oauth/refresh", 200,
                    R"({"access_token":"access-2","expires_in":3600,"refresh_token":"r"})",
                    "application/json");
    // The redirect target would answer 200, so following the redirect would look like a delivery.
    // The request count on this second server, checked for each row, exposes that.
    elsewhere.SetReply("/4.0/kids/7/stories/a", 200, "", "application/json");
    rest.SetFault("/4.0/kids/7/stories/a", failure.fault, elsewhere.Url("/4.0/kids/7/stories/a"));
    HoldToken();
    ServerMessageQueue::UpdateStory(7, "a");
    ServerMessageQueue::UpdateStory(8, "b");
    // The rows need different end points. The 401 row waits for the token refresh, slow and
    // dropped sends wait for a second attempt, and the rest wait for the pass to stop after at
    // least one attempt. The fault stays in place, so a repeated send fails again.
    if (failure.waitFor) {
        std::string path = failure.waitFor;
        RunUntil([&] {
            for (const auto& request : server.Requests()) {
                if (request.path == path) {
                    return true;
                }
            }
            return false;
        });
    } else if (failure.fault == Fault::Slow || failure.fault == Fault::Drop) {
        RunUntil([&] { return sent.size() >= 2; }); // timed out or cut off, and sent again
    } else {
        RunUntil([&] { return !sent.empty() && !Queue().IsSendingMessages(); });
    }
    EXPECT_EQ(elsewhere.RequestCount(), 0u) << "the bearer token never leaves the server's origin";
    if (failure.refused) {
        RunUntil([] { return !Queue().IsSendingMessages(); });
        EXPECT_EQ(Failed(), std::vector<std::string>{"UpdateStory(7, a)"});
        EXPECT_EQ(Waiting(), std::vector<std::string>{});
    } else {
        EXPECT_TRUE(Failed().empty());
        ASSERT_FALSE(Waiting().empty());
        EXPECT_EQ(Waiting().front(), "UpdateStory(7, a)");
        for (const auto& request : server.Requests()) {
            EXPECT_NE(request.path, "/4.0/kids/8/stories/b") << "nothing overtakes the waiting message";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, ServerMessageQueueFailures,
                         testing::Values(SendFailure{"500", Fault::Status500, false, nullptr},
                                         SendFailure{"503", Fault::Status503, false, nullptr},
                                         SendFailure{"429", Fault::Status429, false, nullptr},
                                         SendFailure{"401", Fault::Status401, false, "/oauth/refresh"},
                                         SendFailure{"400", Fault::Status400, true, nullptr},
                                         SendFailure{"404", Fault::Status404, true, nullptr},
                                         SendFailure{"slow", Fault::Slow, false, nullptr},
                                         SendFailure{"huge", Fault::Huge, false, nullptr},
                                         SendFailure{"redirect", Fault::Redirect, false, nullptr},
                                         SendFailure{"dropped", Fault::Drop, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerMessageQueueTest, AFileThatCannotBeReadIsMovedAsideBeforeAnythingIsWritten) {
    // A folder where the file should be: reading it fails.
    WriteDataFile("ApiPostQueue.json/inside", "kept");
    Queue().ExecuteInit(nullptr);
    ServerMessageQueue::UpdateQuestion(1, "q");
    // The whole folder is moved, with its contents. It has to leave the old name before the save,
    // because a file can't be renamed over a directory.
    EXPECT_EQ(ReadDataFile("ApiPostQueue.unreadable.json/inside"), "kept");
    EXPECT_NE(ReadDataFile("ApiPostQueue.json").find("UpdateQuestionMessage"), std::string::npos);
}

TEST_F(ServerMessageQueueTest, ASecondUnreadableFileNeverReplacesTheFirstAside) {
    WriteDataFile("ApiPostQueue.json", "first {");
    Queue().ExecuteInit(nullptr);
    // Makes the next ExecuteInit read the file again as a new run would. The second bad file then
    // finds the plain name taken and gets ".2" in its own.
    ServerMessageQueue::ResetForTests();
    WriteDataFile("ApiPostQueue.json", "second {");
    Queue().ExecuteInit(nullptr);
    EXPECT_EQ(ReadDataFile("ApiPostQueue.unreadable.json"), "first {");
    EXPECT_EQ(ReadDataFile("ApiPostQueue.unreadable.2.json"), "second {");
}

TEST_F(ServerMessageQueueTest, AnUnknownMessageKindWaitsInItsPlaceAndTheOthersStillGo) {
    const std::string unknown =
        R"({"$type":"OAuthAPI.ApiLayer.FutureMessage, Marivel.Accounts","kidId":5,"x":[1,2]})";
    WriteDataFile("ApiPostQueue.json",
                  std::string(R"({"list":[)") + unknown +
                      R"(,{"$type":"OAuthAPI.ApiLayer.UpdateStoryMessage, Marivel.Accounts","created":)"
                      R"("2026-03-04T06:06:07.5+01:00","kidId":5,"_storyId":"s"}],"failList":[]})");
    server.SetReply("/4.0/kids/5/stories/s", 200, "", "application/json");
    Queue().ExecuteInit(nullptr);
    // A kind this program doesn't know is kept as an entry showing its type tag. It has no handler
    // to send it, yet it must not stop UpdateStory behind it.
    EXPECT_EQ(Waiting(),
              (std::vector<std::string>{"Parked(OAuthAPI.ApiLayer.FutureMessage, Marivel.Accounts)",
                                        "UpdateStory(5, s)"}));
    HoldToken();
    ServerMessageQueue::ClaimSignedOutMessages(); // queued signed out: the sign-in takes them
    RunUntil([] { return Queue().Queue().list.size() == 1 && !Queue().IsSendingMessages(); });
    // The unknown entry has to come back character for character, including the field "x".
    // Claiming the signed-out messages must not add an account to it either, as that would alter
    // the text.
    EXPECT_EQ(ReadDataFile("ApiPostQueue.json"), R"({"list":[)" + unknown + R"(],"failList":[]})");
}

// How many times the file was written since the watch began (every save makes a temporary file
// named after it and renames it over it), read from the kernel's file-change notices.
int Replacements(int watch, const std::string& name) {
    // For "ApiPostQueue.json" this gives ".ApiPostQueue.json.tmp-", the start of the temporary
    // file's name. Counting these creations gives one per save.
    const std::string temporary = "." + name + ".tmp-";
    int count = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    // The watch is non-blocking, so once the notices are used up, read returns -1 and the loop
    // ends. One read can deliver many notices, which the inner loop walks through.
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
            auto* event = reinterpret_cast<inotify_event*>(at);
            if (event->len > 0 && std::string(event->name).starts_with(temporary)) {
                ++count;
            }
            // Notices vary in size: a fixed header, then a name field of `len` bytes that includes
            // its padding. Stepping by the header alone would land in the middle of a name.
            at += sizeof(inotify_event) + event->len;
        }
    }
    return count;
}

TEST_F(ServerMessageQueueTest, ABurstOfMessagesInOneFrameIsWrittenOnce) {
    Queue().ExecuteInit(nullptr);
    // The messages are queued from inside a frame on purpose. Other tests read the file straight
    // after an enqueue without running a frame, so saving is put off only while a frame is under
    // way.
    int hook = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early, [] {
        for (int i = 0; i < 200; ++i) {
            ServerMessageQueue::UpdateStory(5, "story" + std::to_string(i));
        }
    });
    int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // The watch starts after ExecuteInit and before the frame, so it sees just the writes of this
    // frame. IN_CREATE reports the new temporary file and not the rename that follows, so a save
    // isn't counted twice.
    ASSERT_GE(::inotify_add_watch(watch, DataDir().c_str(), IN_CREATE), 0);
    engine::Engine::Frame(1.0 / 64);
    engine::Engine::RemovePhaseHook(hook);
    EXPECT_EQ(Replacements(watch, "ApiPostQueue.json"), 1);
    ::close(watch);
    EXPECT_EQ(Waiting().size(), 200u);
    EXPECT_NE(ReadDataFile("ApiPostQueue.json").find("\"_storyId\":\"story199\""), std::string::npos)
        << "written by the end of the frame";
}

} // namespace

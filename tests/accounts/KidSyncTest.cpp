// The user data's sync with the server: the account details after a token, the restore of the
// kids after a sign-in, a device kid taking its server id, the queue emptied on erase-all and kept
// on sign-out (each write stays with its account). Against a fake app server.
#include "tests/accounts/ApiServerFixture.h"
#include "tests/accounts/FakeProgressionModel.h"
#include "tests/support/LogCapture.h"

using namespace marivel;

namespace {

// Drives the user data and its server queue against canned replies, then checks the requests sent,
// the records in memory and the saved files. A test seeds the data files before the start and sets
// each reply before the routine that asks for it. RunRoutine waits until a routine has ended, and
// ServerPaths leaves out the sign-in's own traffic, so that a test compares just the requests it
// caused. The managers are shared through static calls, which is why a second start has to reset
// them.
class KidSyncTest : public testing_support::ApiServerFixture {
protected:
    // A signed-in start with one server kid (id 5) and a fresh server queue.
    void StartSignedInWithKid5() {
        // Both managers and the queue's file are cleared before the seeding, so that no earlier
        // write is counted among the messages a test queues.
        UserDataManager::ResetForTests();
        ServerMessageQueue::ResetForTests();
        std::filesystem::remove(DataDir() / "ApiPostQueue.json");
        // The account file is what makes this a signed-in start; its last used id must match the
        // kid below for kid 5 to become current.
        WriteDataFile("localAccountData.json", "{\"lastUsedKidId\":5}");
        WriteDataFile("kids.json", R"([{"id":5,"name":"Ann","serverState":"Received"}])");
        StartUp();
    }
    void SetUp() override {
        ApiServerFixture::SetUp();
        ServerMessageQueue::InstallFrameHook();
        UserDataManager::InstallServerSteps();
        // Tests that check this counter zero it again just before the step they measure, because
        // the sign-in may already have raised it.
        progressUpdates = 0;
        ProgressNotifications::playerProgressUpdated.Subscribe([this] { ++progressUpdates; });
    }
    void TearDown() override { ApiServerFixture::TearDown(); }

    // Starts the user data with a device kid -1 who read story 2, then signs in by e-mail (the
    // token arrives with a known expiry, so the queue may send at once).
    void StartAndSignIn() {
        // The kid has a negative id and no server state, which marks it as known to this device
        // only. Its story2 lets later tests see whether its progress leaks into another kid.
        WriteDataFile("kids.json",
                      R"([{"id":-1,"name":"Dev","progress":{"Stories":[{"id":"story2","read_count":3}]}}])");
        StartUp();
        server.SetReply("/oauth/token", 200,
                        R"({"access_token":"access-1","expires_in":3600,"refresh_token":"r"})",
                        "application/json");
        // The token reply has to be in place before this call. The ASSERT macros leave the
        // function without a value, so the helper must return void.
        ASSERT_TRUE(Await(ApiManager::SignInWithEmailBasedAccount("ann@example.test", "pw")));
        ASSERT_TRUE(UserDataManager::HasAccount());
    }
    // Paths the fake server saw apart from the sign-in's token exchange and user details, as
    // "GET /4.0/kids?page=2&".
    std::vector<std::string> ServerPaths() {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests()) {
            // Searching backwards from position 0 can match only at the start, so this drops each
            // path that begins with /oauth/. The details path is compared whole, so a longer path
            // under it would still be listed.
            if (request.path.rfind("/oauth/", 0) != 0 && request.path != "/4.0/me") {
                paths.push_back(request.method + " " + request.path + (request.query.empty() ? "" : "?") +
                                request.query);
            }
        }
        return paths;
    }
    // The result tells only that the routine ended in time, not that its requests succeeded, so
    // tests with failing replies expect true as well.
    bool RunRoutine(engine::Routine<> routine) {
        engine::RoutineHandle handle = engine::Routines::StartGlobal(std::move(routine), "test");
        return RunUntil([&] { return !handle.IsRunning(); });
    }
    // Keeps the order of the kid list, so comparing the result checks the order as well as the
    // ids.
    static std::vector<int> KidIds() {
        std::vector<int> ids;
        for (const KidPtr& kid : *UserDataManager::Data()->kids) {
            ids.push_back(kid->id);
        }
        return ids;
    }
    // Dereferences the account without a check, so it may be called only after a signed-in start
    // or a sign-in.
    static Account& TheAccount() { return *UserDataManager::Data()->account; }

    int progressUpdates = 0;
};

TEST_F(KidSyncTest, ANewTokenBringsTheUserDetailsIntoTheAccount) {
    // Set before the sign-in, because the arriving token itself sets off the details request.
    server.SetReply("/4.0/me", 200,
                    R"({"id":"u-77","username":"annl","first_name":"Ann","last_name":"Lee","email":"x@y.z"})",
                    "application/json");
    StartAndSignIn();
    EXPECT_EQ(TheAccount().firstname, "Ann");
    EXPECT_EQ(TheAccount().lastname, "Lee");
    // The display name is joined from the first and last name; the server's own annl is used only
    // when those are missing.
    EXPECT_EQ(TheAccount().username, "Ann Lee");
    EXPECT_EQ(TheAccount().userId, "u-77");
    EXPECT_FALSE(TheAccount().emailAddress.has_value()) << "the e-mail is not taken from the details";
    EXPECT_NE(ReadDataFile("localAccountData.json").find("\"userId\":\"u-77\""), std::string::npos);

    // A failed details request leaves the account as it was.
    server.SetReply("/4.0/me", 500, "{}", "application/json");
    ASSERT_TRUE(RunRoutine(UserDataManager::SetCurrentUserServerResponse()));
    EXPECT_EQ(TheAccount().userId, "u-77");

    // The sign-in paths' own details step reads the reply's document.
    server.SetReply("/4.0/me", 200, R"({"id":"u-78","username":"bo","first_name":null})", "application/json");
    // This reply has a null first name and no last name, so the old first name must be cleared and
    // the display name must become bo.
    ASSERT_TRUE(RunRoutine(UserDataManager::GetUserInfo()));
    EXPECT_EQ(TheAccount().userId, "u-78");
    EXPECT_EQ(TheAccount().username, "bo") << "the display name falls back to the user name";
    EXPECT_FALSE(TheAccount().firstname.has_value());
    // The status is 200 and the JSON is valid, so only a check of the document's type can keep the
    // account unchanged.
    server.SetReply("/4.0/me", 200, "[1]", "application/json");
    ASSERT_TRUE(RunRoutine(UserDataManager::GetUserInfo()));
    EXPECT_EQ(TheAccount().userId, "u-78") << "a reply that is no object changes nothing";
}

struct DetailsReply {
    const char* name;
    int status;
    const char* body;
};

// The parameter needs a class of its own, since GetParam works only in TEST_P tests and the TEST_F
// tests of the base class have none.
class KidSyncDetailsFailure : public KidSyncTest, public testing::WithParamInterface<DetailsReply> {};

// Good details come in first, so there is something to lose. Then the bad reply is served to both
// routines that fetch details, and neither may touch the account in memory or on disk.
TEST_P(KidSyncDetailsFailure, AFailedOrEmptyUserDetailsReplyLeavesTheAccountAsItWas) {
    server.SetReply("/4.0/me", 200, R"({"id":"u-77","username":"annl","first_name":"Ann","last_name":"Lee"})",
                    "application/json");
    StartAndSignIn();
    // Taken after the sign-in has saved the account, so the later comparison covers the whole text
    // and not just the user id.
    const std::string before = ReadDataFile("localAccountData.json");
    server.SetReply("/4.0/me", GetParam().status, GetParam().body, "application/json");
    ASSERT_TRUE(RunRoutine(UserDataManager::GetUserInfo()));
    ASSERT_TRUE(RunRoutine(UserDataManager::SetCurrentUserServerResponse()));
    EXPECT_EQ(TheAccount().userId, "u-77");
    EXPECT_EQ(TheAccount().firstname, "Ann");
    EXPECT_EQ(ReadDataFile("localAccountData.json"), before);
    auto deletion = ApiManager::DeleteAccount();
    ASSERT_TRUE(Await(deletion));
    // The deletion is the last request made, after the two details requests, so the end of the
    // list shows whether it was sent.
    EXPECT_EQ(server.Requests().back().path, "/3.1/delete.json")
        << "the user id is kept, so deletion still asks";
}

// The first reply is a proper object with an error status, so the status has to be checked. The
// other two have status 200 and fail on their content: an array, and no document at all.
INSTANTIATE_TEST_SUITE_P(Replies, KidSyncDetailsFailure,
                         testing::Values(DetailsReply{"Maintenance", 503, R"({"error":"maintenance"})"},
                                         DetailsReply{"Array", 200, "[1,2]"}, DetailsReply{"Empty", 200, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one full restore: two kids over two list pages, then five detail lists for each kid. Kid
// 11 gets everything and kid 12 almost nothing, which shows both that a failed list does not stop
// the rest and that nothing passes from one kid to the other.
TEST_F(KidSyncTest, SignInRestoresTheServerKidsWithTheirProgressInOrder) {
    StartAndSignIn();
    testing_support::FakeProgressionModel::Install()->getAchievement =
        [](const std::string& id) -> std::optional<AchievementInfo> {
        if (id == "ach_story5") {
            return AchievementInfo{"ach_story5", AchievementType::count, {1, 3, 5}};
        }
        return std::nullopt;
    };
    // The kid list comes in two pages.
    server.SetHandler("/4.0/kids", [](const httplib::Request& request, httplib::Response& response) {
        // The first reply says that there is a next page, so the client asks again with a page
        // parameter, and this answer ends the paging.
        response.set_content(request.has_param("page")
                                 ? R"({"data":[{"id":12,"name":"Cy","avatar_id":4}],"next_page":false})"
                                 : R"({"data":[{"id":11,"name":"Bea"}],"next_page":true})",
                             "application/json");
    });
    // Wraps the items as a last page, so each detail list takes exactly one request.
    auto page = [](const std::string& items) { return R"({"data":)" + items + R"(,"next_page":false})"; };
    // The server claims a count of 1 here, while the stories reply below says story5 was read 5
    // times. The restore must end with the higher figure.
    server.SetReply("/4.0/kids/11/achievements", 200,
                    page(R"([{"id":"ach_story5","levels_complete":1,"count":1}])"), "application/json");
    server.SetReply("/4.0/kids/11/collectible-set", 200,
                    page(R"([{"id":"gems1","items":[{"item":"p1","count":2}]}])"), "application/json");
    server.SetReply("/4.0/kids/11/challenges", 200,
                    page(R"([{"id":"ch1","state":"complete"},{"id":"ch2","reqs_complete":["story5"]}])"),
                    "application/json");
    server.SetReply("/4.0/kids/11/questions", 200, page(R"([{"id":"q1","count":1}])"), "application/json");
    server.SetReply("/4.0/kids/11/stories", 200, page(R"([{"id":"story5","read_count":5}])"),
                    "application/json");
    // Kid 12: its achievements fail, its questions list is empty, the rest is missing (404).
    server.SetReply("/4.0/kids/12/achievements", 500, "{}", "application/json");
    server.SetReply("/4.0/kids/12/questions", 200, page("[]"), "application/json");
    progressUpdates = 0;
    // Capturing starts after the sign-in, so its log lines cannot disturb the counts at the end.
    testing_support::LogCapture log;

    ASSERT_TRUE(RunRoutine(UserDataManager::FillKidDataFromServer()));

    // Two list requests and five for each kid make twelve. The failing achievements of kid 12 are
    // followed by its other four requests all the same.
    EXPECT_EQ(ServerPaths(),
              (std::vector<std::string>{"GET /4.0/kids", "GET /4.0/kids?page=2&",
                                        "GET /4.0/kids/11/achievements", "GET /4.0/kids/11/collectible-set",
                                        "GET /4.0/kids/11/challenges", "GET /4.0/kids/11/questions",
                                        "GET /4.0/kids/11/stories", "GET /4.0/kids/12/achievements",
                                        "GET /4.0/kids/12/collectible-set", "GET /4.0/kids/12/challenges",
                                        "GET /4.0/kids/12/questions", "GET /4.0/kids/12/stories"}))
        << "strictly one request after the other";
    ASSERT_EQ(KidIds(), (std::vector<int>{11, 12})) << "the device kid is gone";
    KidPtr bea = UserDataManager::GetKidById(11);
    KidPtr cy = UserDataManager::GetKidById(12);
    for (const KidPtr& kid : {bea, cy}) {
        EXPECT_EQ(kid->serverState, ServerState::Received);
    }
    // The device kid that was current has been dropped, so the first server kid takes its place in
    // memory and in the account.
    EXPECT_EQ(UserDataManager::CurrentKid(), bea.get());
    EXPECT_EQ(TheAccount().lastUsedKidId, 11);
    EXPECT_EQ(cy->avatar_id, 4);

    const PlayerProgress& beas = bea->progress;
    const AchievementProgress* story5 = bea->progress.GetAchievementProgress("ach_story5");
    ASSERT_TRUE(story5);
    EXPECT_EQ(story5->progress, 5) << "the read count repairs the count achievement";
    // The size is asserted first because the next line indexes the first element.
    ASSERT_EQ(beas.collectibleProgress.size(), 1u);
    EXPECT_EQ(beas.collectibleProgress[0].items.at(0).count, 2);
    EXPECT_EQ(beas.Challenges.size(), 2u);
    EXPECT_EQ(beas.Questions.size(), 1u);
    EXPECT_FALSE(beas.IsStoryRead("story2")) << "the device kid's progress does not leak in";
    EXPECT_TRUE(beas.IsStoryRead("story5"));
    EXPECT_FALSE(cy->progress.GetAchievementProgress("ach_story5")) << "nothing of Bea's";
    EXPECT_TRUE(cy->progress.Questions.empty() && cy->progress.Stories.empty());

    const std::string kids = ReadDataFile("kids.json");
    EXPECT_EQ(kids.find("\"id\":-1"), std::string::npos) << kids;
    EXPECT_NE(kids.find("\"read_count\":5"), std::string::npos) << kids;
    EXPECT_NE(ReadDataFile("localAccountData.json").find("\"lastUsedKidId\":11"), std::string::npos);
    // Only a lower bound is checked; how often listeners are told during a restore is left open.
    EXPECT_GE(progressUpdates, 1);
    const std::string gold = "<color=#ffd966>";
    // Each line is expected once because the kids differ: the achievements of kid 12 fail, so just
    // one node line appears, and Stories: 0 comes from its missing list. Of the two challenges ch1
    // is complete and ch2 has only one requirement met, hence 2 - 1. The spelling must match the
    // logged text.
    for (const std::string& line :
         {gold + "Parsing 2 kids</color>", gold + "Calling for achievements for 12</color>",
          gold + "Achievements nodes recieved: 1</color>",
          gold + "Challenge nodes recieved: 2 - 1 completed </color>", gold + "Questions: 1</color>",
          gold + "Stories: 0</color>", std::string("End loading all account data from API")}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
}

struct EmptyServerCase {
    const char* name;
    int status;
    const char* reply;
    const char* parsingLine;
};

// One sign-in serves both cases, so the second also shows that the first left the device kid in
// place.
TEST_F(KidSyncTest, WithoutServerKidsTheDeviceKidsStay) {
    // The log tells the cases apart: an empty list counts as 0 kids, a failed request as null.
    const std::vector<EmptyServerCase> cases = {
        {"empty list", 200, R"({"data":[],"next_page":false})", "<color=#ffd966>Parsing 0 kids</color>"},
        {"failed list", 500, R"({"error":"down"})", "<color=#ffd966>Parsing null kids</color>"},
    };
    StartAndSignIn();
    // The raw pointer is kept to show that the same object stays current, not a rebuilt kid with
    // the same id.
    Kid* device = UserDataManager::CurrentKid();
    for (const EmptyServerCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply("/4.0/kids", c.status, c.reply, "application/json");
        // Both files are removed in each round, so finding them afterwards proves that this round
        // wrote them.
        std::filesystem::remove(DataDir() / "kids.json");
        std::filesystem::remove(DataDir() / "settings.json");
        progressUpdates = 0;
        testing_support::LogCapture log;
        ASSERT_TRUE(RunRoutine(UserDataManager::ParseKidsDataFromServer()));
        EXPECT_EQ(log.Count(c.parsingLine), 1);
        EXPECT_EQ(KidIds(), std::vector<int>{-1});
        EXPECT_EQ(UserDataManager::CurrentKid(), device);
        EXPECT_TRUE(DataFileExists("kids.json") && DataFileExists("settings.json") &&
                    DataFileExists("localAccountData.json"));
        EXPECT_GE(progressUpdates, 1);
    }
}

// Three writes are queued: story2 for kid -1, the creation of kid -2, and story3 for kid -2. The
// creation reply turns -2 into 40, and the id has to change in the kid, the queue, the account and
// the saved work before story3 is sent.
TEST_F(KidSyncTest, ADeviceKidTakesItsServerIdWithItsQueuedWritesAndTheLastUsedKid) {
    StartAndSignIn();
    ServerMessageQueue::Instance().ExecuteInit(nullptr);
    // The avatar differs from the local 3 on purpose, to show that the reply does not overwrite
    // it.
    server.SetReply("/4.0/kids", 201, R"({"id":40,"name":"Bea","avatar_id":9})", "application/json");
    server.SetReply("/4.0/kids/40/stories/story3", 200, "", "application/json");
    ServerMessageQueue::UpdateStory(-1, "story2"); // the other device kid's write stays queued

    auto bea = std::make_shared<Kid>();
    bea->name = "Bea";
    bea->avatar_id = 3;
    // Device ids count downwards, so with -1 taken the next one is -2.
    bea->id = UserDataManager::Data()->GetNextKidId();
    ASSERT_EQ(bea->id, -2);
    UserDataManager::CreateNewKidNow(bea);
    // Names no kid: the write goes to the current one, which the creation above has just changed
    // to -2.
    UserDataManager::ServerUpdateStory("story3");
    ASSERT_EQ(TheAccount().lastUsedKidId, -2);
    ASSERT_TRUE(UserDataManager::Save("sticker", "{}"));
    testing_support::LogCapture log;

    RunUntil([] {
        // Both conditions are needed, since the list alone does not tell whether a request is
        // still under way. Of three messages only the one for kid -1 may remain, as that kid has
        // no server id yet.
        return ServerMessageQueue::Instance().Queue().list.size() == 1 &&
               !ServerMessageQueue::Instance().IsSendingMessages();
    });

    EXPECT_EQ(ServerPaths(), (std::vector<std::string>{"POST /4.0/kids", "POST /4.0/kids/40/stories/story3"}))
        << "the story goes out in the same pass, under the new id";
    EXPECT_EQ(ServerMessageQueue::Instance().Summaries(),
              std::vector<std::string>{"UpdateStory(-1, story2)"});
    EXPECT_EQ(bea->id, 40);
    EXPECT_EQ(bea->serverState, ServerState::Received);
    EXPECT_EQ(bea->avatar_id, 3) << "only the id and the state come from the server";
    EXPECT_EQ(TheAccount().lastUsedKidId, 40);
    EXPECT_NE(ReadDataFile("localAccountData.json").find("\"lastUsedKidId\":40"), std::string::npos);
    EXPECT_NE(ReadDataFile("kids.json").find("\"id\":40"), std::string::npos);
    EXPECT_TRUE(UserDataManager::Exists("sticker", "json")) << "the saved work follows the kid";
    // The folder is named after the kid's id, so the old one must be gone once the work has moved.
    EXPECT_FALSE(DataFileExists("LocalProfileData/-2"));
    EXPECT_EQ(log.Count("<color=#40e0d0> UpdateKidDataFromServer-> Updated Bea, -2 to 40 (Kids: 2)</color>"),
              1);
}

TEST_F(KidSyncTest, ACreateReplyMatchesTheFirstKidOfItsNameOrTheDeletedCache) {
    WriteDataFile("localAccountData.json", "{\"lastUsedKidId\":-3}");
    // Both kids are called Ann, so the name alone cannot tell them apart and the list order
    // decides. The last used kid is the second, -3.
    WriteDataFile("kids.json", R"([{"id":7,"name":"Ann","serverState":"Received"},{"id":-3,"name":"Ann"}])");
    StartUp();
    ServerMessageQueue::UpdateStory(7, "s7");
    ServerMessageQueue::UpdateStory(-5, "s5");

    Kid reply;
    reply.id = 41;
    reply.name = "Ann";
    // Kid 7 becomes 41 and its queued story moves along with it, as the summaries below show.
    UserDataManager::UpdateKidDataFromServer(reply);
    EXPECT_EQ(KidIds(), (std::vector<int>{41, -3})) << "the first Ann, although the server knew her";
    EXPECT_EQ(TheAccount().lastUsedKidId, -3) << "only the last used kid's own id change moves it";

    // A kid removed before its create reply came: only the deleted cache knows its old id.
    TheAccount().previouslyDeletedKids["Bo"] = -5;
    // The file is removed so that any save during the next update would be noticed.
    std::filesystem::remove(DataDir() / "kids.json");
    testing_support::LogCapture log;
    reply.id = 42;
    reply.name = "Bo";
    UserDataManager::UpdateKidDataFromServer(reply);
    // The first entry still carries 41 from the earlier reply; the second was moved from -5 to 42
    // through the cache, although no local kid is called Bo.
    EXPECT_EQ(ServerMessageQueue::Instance().Summaries(),
              (std::vector<std::string>{"UpdateStory(41, s7)", "UpdateStory(42, s5)"}));
    EXPECT_EQ(log.Count("<color=#ff4040>PROBLEM: Kid '" + reply.ToString() +
                        "' doesn't match any local kids</color>"),
              1);
    EXPECT_EQ(log.Count("<color=#40e0d0>Found '" + reply.ToString() + "' in deleted cache</color>"), 1);
    EXPECT_FALSE(DataFileExists("kids.json")) << "nothing is saved";
}

// Erase-all used to delete only the queue's file, so the next enqueue wrote the old messages back.
// (Signing out keeps the queue: it holds the only copy of writes not yet on the server.)
TEST_F(KidSyncTest, EraseAllEmptiesTheServerQueue) {
    StartSignedInWithKid5();
    UserDataManager::ServerUpdateStory("story1");
    // One message goes through the current kid and one names the kid directly, so the erasing is
    // checked for both ways in.
    ServerMessageQueue::EarnAchievement(5, "ach", 1);
    ASSERT_EQ(ServerMessageQueue::Instance().Summaries().size(), 2u);

    UserDataManager::LikeNew();
    // The pending list, the failed list and the file are checked separately, because a message
    // left in any of them could come back.
    EXPECT_TRUE(ServerMessageQueue::Instance().Summaries().empty());
    EXPECT_TRUE(ServerMessageQueue::Instance().Queue().failList.empty());
    EXPECT_FALSE(DataFileExists("ApiPostQueue.json"));

    // A new write makes the queue save its file again, which would bring back whatever had
    // survived in memory.
    ServerMessageQueue::UpdateStory(9, "story4");
    EXPECT_EQ(ServerMessageQueue::Instance().Summaries(), std::vector<std::string>{"UpdateStory(9, story4)"});
    const std::string file = ReadDataFile("ApiPostQueue.json");
    EXPECT_EQ(file.find("story1"), std::string::npos) << file;
    EXPECT_EQ(file.find("\"ach\""), std::string::npos) << file;
}

TEST_F(KidSyncTest, SignOutKeepsTheQueuedWrites) {
    StartSignedInWithKid5();
    UserDataManager::ServerUpdateStory("story1");
    ASSERT_EQ(ServerMessageQueue::Instance().Summaries().size(), 1u);
    UserDataManager::LogOutOfAccount();
    // Memory and file are both checked, so the write survives a restart after signing out.
    EXPECT_EQ(ServerMessageQueue::Instance().Summaries().size(), 1u);
    EXPECT_NE(ReadDataFile("ApiPostQueue.json").find("story1"), std::string::npos);
}

} // namespace

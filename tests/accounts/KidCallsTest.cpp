// The kid and progress calls: paths, bodies and paged lists, against a fake app server.
#include "tests/accounts/ApiServerFixture.h"
#include "tests/accounts/FakeApiUserSteps.h"

using namespace marivel;

namespace {

class KidCallsTest : public testing_support::ApiServerFixture {
protected:
    // The expected address with its escapes. It is compared with the request as the client sent
    // it, because the server side sees only decoded paths.
    std::string Mrv(const std::string& path) {
        return "http://mrv.localhost:" + std::to_string(server.Port()) + path;
    }
};

// One row of the table below. The call is kept as a function so that its request starts only when
// the loop reaches the row, after the token is set and the record of sent requests is cleared.
struct WriteCase {
    const char* name;
    std::function<ApiManager::Record<bool>()> call;
    engine::HttpMethod method;
    const char* path; // as sent, escaped
    const char* body;
};

TEST_F(KidCallsTest, WritesGoToTheirPathsWithCompactBodies) {
    // The id and the creation time are filled in too, yet the update body must hold only the
    // avatar, the color and the name; the id goes into the path.
    Kid kid;
    kid.id = 5;
    kid.avatar_id = 3;
    kid.color_id = 4;
    kid.name = "Bea \"B\"";
    kid.created_dt = "2026-01-02T03:04:05.006Z";
    // Ids are escaped as single path segments: "ach/../x y" becomes "ach%2F..%2Fx%20y", so a slash
    // in an id cannot change the route, and "q?1" cannot start a query. Calls without data send an
    // empty body.
    const std::vector<WriteCase> cases = {
        {"story", [] { return ApiManager::UpdateStory(7, "story12"); }, engine::HttpMethod::Post,
         "/4.0/kids/7/stories/story12", R"({"id":"story12","action":"read"})"},
        {"achievement", [] { return ApiManager::EarnAchievement("7", "ach/../x y", 2); },
         engine::HttpMethod::Post, "/4.0/kids/7/achievements/ach%2F..%2Fx%20y", R"({"levels_complete":2})"},
        {"challenge", [] { return ApiManager::UpdateChallenge(7, "ch_1", "story3"); },
         engine::HttpMethod::Post, "/4.0/kids/7/challenges/ch_1", R"({"story_id":"story3"})"},
        {"question", [] { return ApiManager::UpdateQuestion(7, "q?1"); }, engine::HttpMethod::Post,
         "/4.0/kids/7/questions/q%3F1", ""},
        {"gem", [] { return ApiManager::CollectCollectible(7, "gem set", "piece 1", "story 3"); },
         engine::HttpMethod::Post, "/4.0/kids/7/collectible-set/gem%20set/collectibles",
         R"({"id":"piece 1","story_id":"story 3"})"},
        {"update", [&] { return ApiManager::UpdateKid(kid); }, engine::HttpMethod::Put, "/4.0/kids/5",
         R"({"avatar_id":3,"color_id":4,"name":"Bea \"B\""})"},
        {"remove", [] { return ApiManager::RemoveKid(9); }, engine::HttpMethod::Delete, "/4.0/kids/9", ""},
    };
    // Setting the token directly spares the test a sign-in; its first field is what the
    // Authorization header must carry.
    APIRequest::tokenResponse = HalvernTokenResponse{"access-1", 3600, "r", "bearer"};
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        auto record = c.call();
        ASSERT_TRUE(Await(record));
        // The status does not matter here, since only the request is checked; a 404 counts as a
        // failure but not as a connection error.
        EXPECT_FALSE(record->IsSuccess()) << "the fake server has no such path: 404";
        EXPECT_FALSE(record->connectionError);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].url, Mrv(c.path));
        EXPECT_EQ(sent[0].body, c.body);
        EXPECT_EQ(sent[0].headers.Get("Content-Type"), "application/json");
        EXPECT_EQ(sent[0].headers.Get("Authorization"), "Bearer access-1");
    }
}

// The same kid object is sent twice at different times, so the second stamp has to replace the
// first one.
TEST_F(KidCallsTest, CreateStampsTheKidAndHandsTheServerKidOver) {
    server.SetReply("/4.0/kids", 201, R"({"id":40,"name":"Bea","avatar_id":2,"color_id":2})",
                    "application/json");
    std::vector<Kid> handed;
    testing_support::FakeApiUserSteps::Install([&](const Kid& k) { handed.push_back(k); });
    Kid kid;
    kid.name = "Bea";
    std::vector<std::string> stamps;
    for (int minute : {1, 2}) {
        engine::WallClock::SetSource([minute] {
            // The source gives 05:01:00.007 UTC in the first round; the offset of 120 minutes
            // makes it 07:01:00.007, which is the time the stamp must show.
            return std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + std::chrono::hours(5) +
                   std::chrono::minutes(minute) + std::chrono::milliseconds(7);
        });
        engine::WallClock::SetTimeZoneOffset(std::chrono::minutes(120));
        // KidCallback passes the server's kid on to the installed user steps, which fill the list
        // of handed kids.
        auto record = ApiManager::AddKid(kid, &ApiManager::KidCallback);
        ASSERT_TRUE(Await(record));
        EXPECT_TRUE(record->IsSuccess());
        stamps.push_back(kid.created_dt.value_or(""));
    }
    // The clock and the offset are global, so they are put back for the tests that follow.
    engine::WallClock::SetSource({});
    engine::WallClock::SetTimeZoneOffset(std::nullopt);
    EXPECT_EQ(stamps, (std::vector<std::string>{"2026-03-04T07:01:00.007Z", "2026-03-04T07:02:00.007Z"}))
        << "local time with a Z, stamped on every attempt";
    ASSERT_EQ(handed.size(), 2u);
    // The id 40 comes from the server's reply, so the kid handed over is the server's and not the
    // one passed in.
    EXPECT_EQ(handed[0].id, 40);
    auto body = server.Requests().at(0).body;
    EXPECT_EQ(body.find("\"id\": -1"), std::string::npos) << "the device id is not sent";
    // This body is written with a space after each colon, unlike the compact bodies of the other
    // writes, so both searches include that space.
    EXPECT_NE(body.find("\"created_dt\": \"2026-03-04T07:01:00.007Z\""), std::string::npos) << body;
}

TEST_F(KidCallsTest, ListsReadEveryPage) {
    int calls = 0;
    // The first request has no page parameter. Pages 1 and 2 announce a next page, while page 3
    // leaves "next_page" out, and that ends the list.
    server.SetHandler("/4.0/kids", [&](const httplib::Request& request, httplib::Response& response) {
        ++calls;
        if (!request.has_param("page")) {
            response.set_content(R"({"data":[{"id":1,"name":"A"}],"next_page":true,"page_size":1})",
                                 "application/json");
        } else if (request.get_param_value("page") == "2") {
            response.set_content(R"({"data":[{"id":2,"name":"B"}],"next_page":true})", "application/json");
        } else {
            response.set_content(R"({"data":[{"id":3,"name":"C"}]})", "application/json");
        }
    });
    auto kids = ApiManager::ListKids();
    ASSERT_TRUE(Await(kids));
    EXPECT_TRUE(kids->IsSuccess());
    ASSERT_TRUE(kids->GetData().has_value());
    std::vector<int> ids;
    for (const Kid& k : *kids->GetData()) {
        ids.push_back(k.id);
    }
    // The pages are joined in the order they were read.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].url, Mrv("/4.0/kids"));
    // The ampersand at the end is part of what the client sends.
    EXPECT_EQ(sent[1].url, Mrv("/4.0/kids?page=2&"));
    EXPECT_EQ(sent[2].url, Mrv("/4.0/kids?page=3&"));
}

TEST_F(KidCallsTest, AFailedLaterPageDropsTheWholeList) {
    server.SetHandler(
        "/4.0/kids/7/stories", [](const httplib::Request& request, httplib::Response& response) {
            // The first page succeeds and announces another, and that one fails with 500. The
            // story already read must not come back as if it were the whole list.
            if (request.has_param("page")) {
                response.status = 500;
                return;
            }
            response.set_content(R"({"data":[{"id":"story1","read_count":2}],"next_page":true})",
                                 "application/json");
        });
    auto stories = ApiManager::GetAllKidsStories(7);
    ASSERT_TRUE(Await(stories));
    EXPECT_FALSE(stories->IsSuccess());
    EXPECT_FALSE(stories->GetData().has_value());

    server.SetReply("/4.0/kids/7/questions", 200, "", "application/json");
    auto questions = ApiManager::GetAllKidsQuestions(7);
    ASSERT_TRUE(Await(questions));
    EXPECT_TRUE(questions->IsSuccess());
    // Success and data are separate here: a 200 with an empty body succeeds but holds no list, so
    // a caller has to check both.
    EXPECT_FALSE(questions->GetData().has_value()) << "an empty reply holds no page";
}

TEST_F(KidCallsTest, UserDetailsAreReadFromTheUsersService) {
    server.SetReply("/4.0/me", 200, R"({"id":"u1","first_name":"Ann","email":"a@b.c"})", "application/json");
    auto details = ApiManager::GetCurrentUserDetails();
    ASSERT_TRUE(Await(details));
    ASSERT_TRUE(details->GetData().has_value());
    EXPECT_EQ(details->GetData()->first_name, "Ann");
    // This call goes to the users host, unlike the kid calls, which go to the mrv host on the same
    // port.
    EXPECT_EQ(sent.at(0).url, "http://users.localhost:" + std::to_string(server.Port()) + "/4.0/me");
}

} // namespace

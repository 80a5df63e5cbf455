// Sign-in exchanges, the token check and the refresh, against a fake token endpoint.
#include "tests/accounts/ApiServerFixture.h"
#include "tests/support/LogCapture.h"

using namespace marivel;

namespace {

class TokenTest : public testing_support::ApiServerFixture {
protected:
    // The space matters: form encoding turns it into a plus, so a leaked encoded password would
    // read "pass+word" and slip past a search for the plain text.
    static constexpr const char* kPassword = "pass word-7781";
    static constexpr const char* kAccess = "access-secret-4410";
    static constexpr const char* kRefresh = "refresh-secret-9913";

    void SetUp() override {
        ApiServerFixture::SetUp();
        StartUp();
        // Subscribing after StartUp keeps events raised during startup out of received. Both
        // callbacks capture this, so they must be gone before the fixture object is destroyed.
        tokenEvents = ApiManager::EventTokenUpdated.Subscribe(
            [this](HalvernTokenResponse t) { received.push_back(t); });
        refreshFailures = 0;
        ApiManager::OnTokenRefreshFailed.Subscribe([this] { ++refreshFailures; });
    }
    void TearDown() override {
        ApiManager::EventTokenUpdated.Unsubscribe(tokenEvents);
        // No handle was kept for the failure callback, so the whole subscriber list is cleared;
        // otherwise it would keep a pointer to a finished test.
        ApiManager::OnTokenRefreshFailed.Clear();
        ApiServerFixture::TearDown();
    }
    // Pastes access into the JSON without escaping, so it must hold no quotes or backslashes. The
    // refresh token is kRefresh in every reply.
    std::string TokenReply(const std::string& access, int expiresIn = 3600) {
        return "{\"access_token\":\"" + access + "\",\"expires_in\":" + std::to_string(expiresIn) +
               ",\"refresh_token\":\"" + kRefresh + "\",\"token_type\":\"bearer\",\"scope\":\"x\"}";
    }
    // Searches each captured line for the secrets as substrings. A line is covered only if the
    // capture was alive when it was written.
    void ExpectNoSecretsIn(const testing_support::LogCapture& log) {
        for (const auto& line : log.Lines()) {
            for (const char* secret : {kPassword, kAccess, kRefresh, kClientSecret, "pass+word"}) {
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
            }
        }
    }
    // Signs in by e-mail against a token reply; the record completed.
    ApiManager::Record<bool> SignIn(const std::string& reply, int status = 200) {
        // The reply has to be in place before the call, because the exchange begins there and
        // Await runs it to the end.
        server.SetReply("/oauth/token", status, reply, "application/json");
        auto record = ApiManager::SignInWithEmailBasedAccount("ann lee@example.test", kPassword);
        Await(record);
        return record;
    }

    std::vector<HalvernTokenResponse> received;
    int refreshFailures = 0;
    int tokenEvents = 0;
};

TEST_F(TokenTest, EmailSignInHoldsTheTokenAndKeepsSecretsOutOfTheLog) {
    testing_support::LogCapture log;
    auto record = SignIn(TokenReply(kAccess));
    EXPECT_TRUE(record->IsSuccess());
    EXPECT_TRUE(record->GetErrorKeys().empty());
    EXPECT_EQ(record->ToString().find(kAccess), std::string::npos) << "the token stays out of the record";
    ASSERT_TRUE(APIRequest::tokenResponse);
    EXPECT_EQ(APIRequest::tokenResponse->access_token, kAccess);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(UserDataManager::HasAccount()) << "the user data took the token";
    // The expiry is the clock at the reply plus expires_in: a reply at 12.0 s with 3600 gives
    // 3612.0. The tolerance covers time passing between the reply and this check.
    EXPECT_NEAR(ApiManager::TokenExpirationTime(), engine::Time::realtimeSinceStartup() + 3600, 1.0);

    ASSERT_EQ(server.RequestCount(), 1u);
    auto request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    // The query encodes the space as a plus and the at sign as %40, while the JSON body below
    // carries the same address unchanged.
    EXPECT_EQ(request.query, "client=marivel-test&user=ann+lee%40example.test") << "form-encoded user name";
    EXPECT_EQ(
        request.body,
        std::string("{\"grant_type\":\"password\",\"client_id\":\"marivel-test\",\"client_secret\":\"") +
            kClientSecret + "\",\"username\":\"ann lee@example.test\",\"password\":\"" + kPassword + "\"}");
    EXPECT_EQ(request.headers.Get("Content-Type"), "application/json");
    EXPECT_FALSE(request.headers.Get("Authorization").has_value());
    EXPECT_EQ(log.Count("Email: ann lee@example.test"), 1);
    EXPECT_EQ(log.Count("New Token received"), 1);
    ExpectNoSecretsIn(log);
}

TEST_F(TokenTest, FailedExchangesLeaveTheHeldTokenAlone) {
    // Set directly, without raising the update event, so received stays empty unless one of the
    // failed exchanges raises it.
    APIRequest::tokenResponse = HalvernTokenResponse{"old", 60, "old-refresh", "bearer"};
    testing_support::LogCapture log;
    auto refused = SignIn(R"({"error":"invalid_grant"})", 401);
    EXPECT_FALSE(refused->IsSuccess());
    EXPECT_FALSE(refused->connectionError);
    EXPECT_EQ(refused->GetErrorKeys(), std::vector<std::string>{"invalid_grant"});

    // The status here is the default 200, so success has to depend on a token in the reply and not
    // on the status.
    auto garbled = SignIn("not json");
    EXPECT_FALSE(garbled->IsSuccess()) << "a reply without a token is no sign-in";
    EXPECT_EQ(APIRequest::tokenResponse->access_token, "old");
    EXPECT_TRUE(received.empty());
    ExpectNoSecretsIn(log);
}

TEST_F(TokenTest, EmptyAuthUrlFailsEverySignInAtOnce) {
    WriteEnvironment("");
    std::vector<ApiManager::Record<bool>> records = {
        ApiManager::SignInWithEmailBasedAccount("a@b.c", kPassword),
        ApiManager::SignInWithPlatforms("fb-token"), ApiManager::SignInWithApple("apple-token")};
    // No Await comes first: each call has to hand back a record that is already complete, with its
    // error key set.
    for (const auto& record : records) {
        EXPECT_TRUE(record->IsComplete());
        EXPECT_FALSE(record->IsSuccess());
        EXPECT_EQ(record->GetErrorKeys(), std::vector<std::string>{"Server responded with a failure (E01)."});
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(TokenTest, PlatformExchangesPostTheirOwnMember) {
    server.SetReply("/oauth/facebook", 200, TokenReply(kAccess), "application/json");
    server.SetReply("/oauth/apple", 200, TokenReply(kAccess), "application/json");
    Await(ApiManager::SignInWithPlatforms("fb-token"));
    Await(ApiManager::SignInWithApple("apple-token"));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The leading comma and the closing brace are part of the search, so the platform token must
    // be the last member of the body.
    EXPECT_NE(requests[0].body.find(",\"facebook\":\"fb-token\"}"), std::string::npos) << requests[0].body;
    EXPECT_NE(requests[1].body.find(",\"apple\":\"apple-token\"}"), std::string::npos) << requests[1].body;
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(TokenTest, RefreshStartsStrictlyWithinTheBufferAndRunsOnce) {
    EXPECT_FALSE(ApiManager::CheckTokenExpiration()) << "no token";
    SignIn(TokenReply(kAccess));
    double refreshAt = ApiManager::TokenExpirationTime() - ApiManager::TOKEN_REFRESH_BUFFER;
    // The two frames straddle the threshold by 1/64 s on each side. If refreshAt is 3000, the
    // first ends at 2999.984375, where no refresh is due; the second adds 1/32 and ends at
    // 3000.015625, where one is.
    engine::Engine::Frame(refreshAt - engine::Time::realtimeSinceStartup() - 1.0 / 64);
    EXPECT_FALSE(ApiManager::CheckTokenExpiration());
    server.SetReply("/oauth/refresh", 200, TokenReply("access-new"), "application/json");
    engine::Engine::Frame(1.0 / 32);
    EXPECT_TRUE(ApiManager::CheckTokenExpiration());
    EXPECT_TRUE(ApiManager::CheckTokenExpiration()) << "a running refresh counts";
    testing_support::LogCapture log;
    RunUntil([] { return !ApiManager::IsRefreshing(); });
    EXPECT_EQ(APIRequest::tokenResponse->access_token, "access-new");
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(log.Count("<color=#8e7cc3>Token refreshed success</color>"), 1);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u) << "one refresh request";
    EXPECT_EQ(requests[1].headers.Get("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, std::string("client_id=marivel-test&client_secret=") + kClientSecret +
                                    "&grant_type=refresh_token&refresh_token=" + kRefresh);
    EXPECT_FALSE(ApiManager::CheckTokenExpiration()) << "the new token has time";
    ExpectNoSecretsIn(log);
}

// One bad refresh answer and its expected outcome. The name becomes part of the test name, so
// GoogleTest needs it to be unique and made of plain letters and digits.
struct RefreshCase {
    const char* name;
    int status;
    const char* reply;
    bool tokenKept;
    const char* errorStart;
};

class RefreshFailure : public TokenTest, public testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshFailure, RaisesTheFailureAndLogsNoSecret) {
    const RefreshCase& c = GetParam();
    server.SetReply("/oauth/refresh", c.status, c.reply, "application/json");
    // A token loaded from the stored account: its expiry is unknown, so the first check refreshes.
    APIRequest::tokenResponse = HalvernTokenResponse{kAccess, 3600, kRefresh, "bearer"};
    testing_support::LogCapture log;
    ASSERT_TRUE(ApiManager::CheckTokenExpiration());
    RunUntil([] { return !ApiManager::IsRefreshing(); });
    EXPECT_EQ(refreshFailures, 1);
    EXPECT_EQ(APIRequest::tokenResponse.has_value(), c.tokenKept);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(log.Contains("Token refreshed success"));
    bool logged = false;
    for (const auto& line : log.Lines()) {
        // With position 0, rfind can match at the start of the line alone, which makes this a
        // prefix test; the text after the prefix may vary.
        logged |= line.level == engine::LogLevel::Error && line.text.rfind(c.errorStart, 0) == 0;
    }
    EXPECT_TRUE(logged) << c.errorStart;
    ExpectNoSecretsIn(log);
}

// A refusal or a reply without a token drops the held token, while a reply that cannot be parsed
// keeps it. The unparsable reply is cut off inside the access token, so the secrets check also
// shows that the parse error does not quote it.
INSTANTIATE_TEST_SUITE_P(TokenTest, RefreshFailure,
                         testing::Values(RefreshCase{"Refused", 400, R"({"error":"invalid_grant"})", false,
                                                     "Token refresh failed: "},
                                         // An answer without an access token is a failed refresh: the held
                                         // token is dropped rather than replaced by an empty one.
                                         RefreshCase{"NoAccessToken", 200, R"({"expires_in":5})", false,
                                                     "Token refresh response missing access_token"},
                                         RefreshCase{"Unparsable", 200,
                                                     "{\"access_token\": \"access-secret-4410", true,
                                                     "Failed to parse token refresh response: "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TokenTest, RefreshWithoutARefreshTokenFailsWithoutARequest) {
    APIRequest::tokenResponse = HalvernTokenResponse{kAccess, 3600, "", "bearer"};
    testing_support::LogCapture log;
    // True is returned although no refresh is running afterwards: the failure is raised inside the
    // call, so refreshFailures is already 1 without running a frame.
    EXPECT_TRUE(ApiManager::CheckTokenExpiration());
    EXPECT_FALSE(ApiManager::IsRefreshing());
    EXPECT_EQ(log.Count("No refresh token available"), 1);
    EXPECT_EQ(refreshFailures, 1);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(TokenTest, TheLateStartupStepRefreshesAStoredToken) {
    ApiManager::EventTokenUpdated.Invoke({kAccess, 3600, kRefresh, "bearer"}); // stores the account
    // Both managers forget their state here, so the StartUp below has to find the token in the
    // stored credentials, as a new run of the app would.
    UserDataManager::ResetForTests();
    ApiManager::ResetForTests();
    server.SetReply("/oauth/refresh", 503, "", "text/plain");
    StartUp();
    EXPECT_TRUE(ApiManager::IsRefreshing());
    RunUntil([] { return !ApiManager::IsRefreshing(); });
    // The failed refresh clears the token in memory but leaves the stored copy, so a later start
    // can try it again.
    EXPECT_FALSE(APIRequest::tokenResponse.has_value()) << "dropped for this run";
    EXPECT_TRUE(credentials->Get(StoreFile::TokenCredential).has_value()) << "the account keeps it";
}

} // namespace

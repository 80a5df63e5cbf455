// Request URLs and headers, and how a finished request becomes a completion record.
#include "accounts/api/APIRequest.h"
#include "accounts/api/APIResponse.h"
#include "core/LocalizationManager.h"
#include "tests/accounts/AccountsFixture.h"
#include "tests/support/LogCapture.h"

using namespace marivel;

namespace {

class APIRequestTest : public testing_support::AccountsFixture {
protected:
    // Parses the configuration from JSON rather than filling fields. The base address starts with
    // a dot because the service name is put directly in front of it: "mrv" and ".example.test"
    // give "mrv.example.test".
    APIConfig Config() {
        auto config = engine::json::FromString<APIConfig>(R"({"BaseUrl":".example.test"})");
        return *config.value;
    }
};

// Path segments are ordered by position, not by call: position 1 is added before position 0, yet
// "12" precedes "achievements". Each query pair is followed by "&", so the URL ends in one. A
// repeated position or query name returns false.
TEST_F(APIRequestTest, UrlIsSchemeServiceHostEndpointSegmentsAndQuery) {
    APIRequest request(Config(), "mrv", "/4.0/kids", "GET");
    EXPECT_EQ(request.Url(), "https://mrv.example.test/4.0/kids");
    request.AddPathParam(1, "achievements");
    request.AddPathParam(0, "12");
    EXPECT_EQ(request.Url(), "https://mrv.example.test/4.0/kids/12/achievements");
    EXPECT_FALSE(request.AddPathParam(0, "13")) << "a taken position is refused";
    request.AddQParam("page", "2");
    EXPECT_EQ(request.Url(), "https://mrv.example.test/4.0/kids/12/achievements?page=2&");
    EXPECT_FALSE(request.AddQParam("page", "3"));
}

// The token is static and shared by all requests, so the first request is built while none is held
// and has no Authorization header. Changing the token after the second is built must not alter its
// headers.
TEST_F(APIRequestTest, HeadersCarryTheTokenHeldAtConstruction) {
    APIRequest without(Config(), "users", "/4.0/me", "GET");
    EXPECT_FALSE(without.Request().headers.Get("Authorization").has_value());
    EXPECT_EQ(without.Request().headers.Get("Content-Type"), "application/json");
    EXPECT_EQ(without.Request().headers.Get("X-Halvern-Client"), "kids");
    EXPECT_EQ(without.Request().headers.Get("X-Halvern-App-Version"), "1");

    APIRequest::tokenResponse = HalvernTokenResponse{"access-1", 3600, "refresh-1", "bearer"};
    LocalizationManager::Init(Languages::_pt_pt);
    APIRequest with(Config(), "users", "/4.0/me", "GET");
    APIRequest::tokenResponse->access_token = "access-2";
    EXPECT_EQ(with.Request().headers.Get("Authorization"), "Bearer access-1") << "built before the change";
    EXPECT_EQ(with.Request().headers.Get("Accept-Language"), "pt_pt");
    // The language is shared state too, so it is set back to English for the tests that follow.
    LocalizationManager::Init(Languages::_en);
}

// Builds a finished reply by hand, so records can be tested without a network.
engine::HttpResponse Reply(engine::HttpResultKind kind, long status, std::string body,
                           std::string error = {}) {
    engine::HttpResponse response;
    response.kind = kind;
    response.statusCode = status;
    response.body = std::move(body);
    response.error = std::move(error);
    return response;
}

// One reply and the outcome expected of it. The keys are compared as a whole list, so their order
// counts.
struct KeysCase {
    const char* name;
    engine::HttpResultKind kind;
    const char* body;
    bool success;
    std::vector<std::string> keys;
};

class ErrorKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(ErrorKeys, ComeFromTheReplyDocument) {
    const KeysCase& c = GetParam();
    APIResponse<bool> record;
    // Only a protocol error gets status 400. The unprocessed reply carries 200 and must still
    // fail, which shows that the kind of result decides and not the status alone. The same error
    // line goes to every case, even the success, and must not turn up among the keys.
    record.SetFromRequest(Reply(c.kind, c.kind == engine::HttpResultKind::ProtocolError ? 400 : 200, c.body,
                                "HTTP/1.1 400 Bad Request"));
    EXPECT_TRUE(record.IsComplete());
    EXPECT_EQ(record.IsSuccess(), c.success);
    EXPECT_EQ(record.GetErrorKeys(), c.keys);
}

using K = engine::HttpResultKind;
// "m1" is expected before "e1" although the document lists the error first. An empty object is a
// readable document without keys and gives "UnknownError", while an empty body or an array gives
// the E01 text. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    APIResponse, ErrorKeys,
    testing::Values(
        KeysCase{"EmptyFailure", K::ProtocolError, "", false, {"Server responded with a failure (E01)."}},
        KeysCase{
            "MessageThenError", K::ProtocolError, R"({"error":"e1","message":"m1"})", false, {"m1", "e1"}},
        KeysCase{"NestedErrors",
                 K::ProtocolError,
                 R"({"response":{"data":{"errors":[{"key":"users.email.not_available"}]}}})",
                 false,
                 {"users.email.not_available"}},
        KeysCase{"EmptyObject", K::ProtocolError, "{}", false, {"UnknownError"}},
        KeysCase{"ArrayReply", K::ProtocolError, "[1]", false, {"Server responded with a failure (E01)."}},
        KeysCase{"EmptySuccess", K::Success, "", true, {}},
        // A reply that could not be taken in is a failure, never a silent success.
        KeysCase{"UnprocessedReply",
                 K::DataProcessingError,
                 "",
                 false,
                 {"Server responded with a failure (E01)."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(APIRequestTest, CompletionFlagsDocumentAndForbiddenHint) {
    testing_support::LogCapture log;
    APIResponse<bool> refused;
    EXPECT_EQ(refused.ToString(), "APIResponse: Incomplete");
    refused.SetFromRequest(Reply(K::ProtocolError, 403, R"({"error":"nope"})", "HTTP/1.1 403 Forbidden"));
    EXPECT_FALSE(refused.connectionError);
    EXPECT_EQ(refused.ToString(), R"(APIResponse: (Failed) {"error":"nope"})");
    auto lines = log.Lines();
    // A refusal with 403 logs two lines, the failure itself and then the hint about the account.
    // The texts are compared exactly, including the spelling "DownloadHanlder".
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text,
              "<color=#ff4040>SetFromRequest:HTTP/1.1 403 Forbidden </color> DownloadHanlder.text: "
              R"({"error":"nope"})");
    EXPECT_EQ(lines[1].text,
              "<color=#ff4040>Most likely your kidid doesn't match your account token</color>");

    // A connection error has no HTTP status, hence 0, and is the case that sets connectionError;
    // the refusal above leaves it false.
    APIResponse<bool> offline;
    offline.SetFromRequest(Reply(K::ConnectionError, 0, "", "Couldn't connect to server"));
    EXPECT_TRUE(offline.connectionError);
    EXPECT_FALSE(offline.IsSuccess());

    APIResponse<bool> wrapped;
    wrapped.SetFromRequest(Reply(K::Success, 200, R"({"response":{"data":{"username":"ann"}}})"));
    // The token is found by its bare name although it lies inside "response" and "data", so the
    // look-up starts within that wrapper. An absent name gives null.
    ASSERT_NE(wrapped.SelectJsonToken("username"), nullptr);
    EXPECT_EQ(*wrapped.SelectJsonToken("username"), "ann");
    EXPECT_EQ(wrapped.SelectJsonToken("email"), nullptr);
}

} // namespace

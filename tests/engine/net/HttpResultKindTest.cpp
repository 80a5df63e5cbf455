// How each kind of outcome is reported, through the polled and the blocking
// form alike.
#include "engine/net/HttpClient.h"
#include "tests/engine/net/HttpTestHelpers.h"
#include "tests/support/FakeHttpServer.h"

#include <gtest/gtest.h>

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResultKind;
using testing_support::FakeHttpServer;

// Each test runs its own server, so a case carries a function rather than a finished request: the
// URL has to name that server.
struct ResultCase {
    const char* name;
    // Sets the server up and returns the request to send.
    std::function<HttpRequest(FakeHttpServer&)> arrange;
    HttpResultKind kind;
    // 0 when no reply arrived, as after a refused connection or a timeout. A reply that arrives
    // but cannot be processed keeps its status, so a failure can carry 200.
    long statusCode;
    // The error text exactly, or (when errorIsFragment) a part of it.
    std::string error;
    bool errorIsFragment = false;
    // Compared only for Success and ProtocolError; cases with other outcomes leave it out.
    std::string body = {};
};

HttpRequest Get(std::string url) {
    return HttpRequest(HttpMethod::Get, std::move(url));
}

const ResultCase kCases[] = {
    {"Ok",
     [](FakeHttpServer& s) {
         s.SetReply("/ok", 200, "hello");
         return Get(s.Url("/ok"));
     },
     HttpResultKind::Success, 200, "", false, "hello"},
    {"NoContent",
     [](FakeHttpServer& s) {
         s.SetReply("/empty", 204, "");
         return Get(s.Url("/empty"));
     },
     HttpResultKind::Success, 204, "", false, ""},
    {"RedirectIsFollowed",
     [](FakeHttpServer& s) {
         s.SetReply("/ok", 200, "hello");
         // Only the final reply is reported: the 200 and "hello" from /ok, not the redirect
         // itself.
         s.SetHandler("/old", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok"); });
         return Get(s.Url("/old"));
     },
     HttpResultKind::Success, 200, "", false, "hello"},
    {"NotFoundKeepsBody",
     [](FakeHttpServer& s) {
         // An error status makes the status line the error text, while the body stays readable, so
         // a caller can still get the server's message.
         s.SetReply("/missing", 404, R"({"message":"gone"})", "application/json");
         return Get(s.Url("/missing"));
     },
     HttpResultKind::ProtocolError, 404, "HTTP/1.1 404 Not Found", false, R"({"message":"gone"})"},
    {"Forbidden",
     [](FakeHttpServer& s) {
         s.SetReply("/kids", 403, "no");
         return Get(s.Url("/kids"));
     },
     HttpResultKind::ProtocolError, 403, "HTTP/1.1 403 Forbidden", false, "no"},
    {"ServerError",
     [](FakeHttpServer& s) {
         s.SetReply("/boom", 500, "");
         return Get(s.Url("/boom"));
     },
     HttpResultKind::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error"},
    {"RefusedConnection",
     [](FakeHttpServer&) { return Get("http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/"); },
     HttpResultKind::ConnectionError, 0, "Couldn't connect to server", true},
    {"TimeOut",
     [](FakeHttpServer& s) {
         // The handler outlives this function, so it may refer only to the server, which the test
         // owns, and not to locals.
         s.SetHandler("/slow", [&s](const httplib::Request&, httplib::Response& r) {
             s.SleepUnlessStopped(std::chrono::seconds(20));
             r.set_content("late", "text/plain");
         });
         HttpRequest request = Get(s.Url("/slow"));
         // Far shorter than the 20-second stall, so the request's own limit is what ends it.
         request.timeout = std::chrono::milliseconds(200);
         return request;
     },
     HttpResultKind::ConnectionError, 0, "timed out", true},
    {"UnsupportedScheme", [](FakeHttpServer&) { return Get("ftp://127.0.0.1/file"); },
     HttpResultKind::ConnectionError, 0, "ftp", true},
    {"BrokenContentEncoding",
     [](FakeHttpServer& s) {
         // The header promises gzip but the body is plain text, so decoding fails after the 200
         // has already arrived.
         s.SetReply("/gz", 200, "this is not gzip data", "text/plain", {{"Content-Encoding", "gzip"}});
         return Get(s.Url("/gz"));
     },
     HttpResultKind::DataProcessingError, 200, "", true},
    {"ReplyLargerThanAllowed",
     [](FakeHttpServer& s) {
         s.SetReply("/big", 200, std::string(64, 'x'));
         HttpRequest request = Get(s.Url("/big"));
         // The body is 64 bytes against a limit of 16. The error text names the limit, not the
         // size of the reply.
         request.maxReplyBytes = 16;
         return request;
     },
     HttpResultKind::DataProcessingError, 200, "Reply larger than 16 bytes"},
    {"InvalidHeaderIsNotSent",
     [](FakeHttpServer& s) {
         HttpRequest request = Get(s.Url("/ok"));
         // The line break would turn one field into two. No reply is set for /ok, since the
         // request must fail before it needs one.
         request.headers.Add("X-Bad", "a\r\nInjected: 1");
         return request;
     },
     HttpResultKind::ConnectionError, 0, "Invalid request header: X-Bad"},
};

enum class Form { Polled, Blocking };

// Every case runs in both forms, so 12 cases give 24 tests and the two forms cannot drift apart
// unnoticed.
class HttpResultKindTest : public testing::TestWithParam<std::tuple<ResultCase, Form>> {};

TEST_P(HttpResultKindTest, ReportsOutcome) {
    const auto& [c, form] = GetParam();
    FakeHttpServer server;
    const HttpRequest request = c.arrange(server);

    HttpResponse response;
    if (form == Form::Polled) {
        HttpClient client;
        auto operation = client.Send(request);
        ASSERT_TRUE(http_test::PollUntilDone(client, *operation));
        // Copied out, because the client and the operation end with this block and the checks come
        // after it.
        response = operation->Response();
    } else {
        response = HttpClient::SendBlocking(request);
    }

    EXPECT_EQ(response.kind, c.kind) << engine::HttpResultKindName(response.kind) << ": " << response.error;
    EXPECT_EQ(response.statusCode, c.statusCode);
    if (c.errorIsFragment) {
        EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
        // An empty fragment is found in any text, so the error is also required to say something.
        EXPECT_FALSE(response.error.empty());
    } else {
        EXPECT_EQ(response.error, c.error);
    }
    // Timeouts and refused connections share their kind with aborts, so the flag must stay clear
    // for them.
    EXPECT_FALSE(response.aborted);
    if (c.kind == HttpResultKind::Success || c.kind == HttpResultKind::ProtocolError) {
        EXPECT_EQ(response.Text(), c.body);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpResultKindTest,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Form::Polled, Form::Blocking)),
                         [](const auto& info) {
                             // googletest allows only letters, digits and underscores here and
                             // needs each name to be unique. The form is appended for that reason,
                             // as in "TimeOut_Polled" and "TimeOut_Blocking".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Form::Polled ? "_Polled" : "_Blocking");
                         });

} // namespace

// The blocking form, as background tasks use it.
#include "engine/net/HttpClient.h"
#include "tests/support/FakeHttpServer.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResultKind;
using testing_support::FakeHttpServer;

// Runs six calls at once against one server. Together they must give six right replies and a
// request count of exactly six.
TEST(HttpBlocking, WorksFromSeveralThreadsAtOnce) {
    FakeHttpServer server;
    // The reply repeats the request's body, so a mix-up between calls would show: call 3 sends
    // "body 3" and must read that back.
    server.SetHandler("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body, "application/octet-stream");
    });
    std::vector<std::future<HttpResponse>> results;
    for (int i = 0; i < 6; ++i) {
        // launch::async gives each call its own thread; the default policy may put the work off
        // until get() and run the calls one by one. The index is captured by value because the
        // loop goes on changing it.
        results.push_back(std::async(std::launch::async, [&server, i] {
            HttpRequest request(HttpMethod::Put, server.Url("/echo"));
            request.SetRawBody("body " + std::to_string(i), "application/octet-stream");
            return HttpClient::SendBlocking(request);
        }));
    }
    for (int i = 0; i < 6; ++i) {
        const HttpResponse response = results[i].get();
        EXPECT_EQ(response.kind, HttpResultKind::Success) << response.error;
        EXPECT_EQ(response.Text(), "body " + std::to_string(i));
    }
    EXPECT_EQ(server.RequestCount(), 6u);
}

TEST(HttpBlocking, CancelBeforeStartSendsNothing) {
    FakeHttpServer server;
    std::atomic<bool> cancel{true};
    const HttpResponse response =
        HttpClient::SendBlocking(HttpRequest(HttpMethod::Get, server.Url("/x")), &cancel);
    // An abort shares its kind with real connection failures, so this flag is what tells them
    // apart.
    EXPECT_TRUE(response.aborted);
    EXPECT_EQ(response.kind, HttpResultKind::ConnectionError);
    EXPECT_EQ(response.error, "Request aborted");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(HttpBlocking, CancelStopsAStalledRequest) {
    FakeHttpServer server;
    server.SetHandler("/slow", [&server](const httplib::Request&, httplib::Response& response) {
        server.SleepUnlessStopped(std::chrono::seconds(30));
        response.set_content("late", "text/plain");
    });
    // Declared before the future, whose destructor waits for the async task. The flag and the
    // server therefore outlive the task even when an ASSERT returns early.
    std::atomic<bool> cancel{false};
    auto result = std::async(std::launch::async, [&] {
        return HttpClient::SendBlocking(HttpRequest(HttpMethod::Get, server.Url("/slow")), &cancel);
    });
    // The request has to arrive first. A flag set earlier could stop the call before it sends,
    // which is the case tested above.
    ASSERT_TRUE(server.WaitForRequests(1));
    cancel = true;
    // The stalled handler only ends when the server stops, so a reply here
    // can only come from the cancellation.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const HttpResponse response = result.get();
    EXPECT_TRUE(response.aborted);
    EXPECT_EQ(response.error, "Request aborted");
}

} // namespace

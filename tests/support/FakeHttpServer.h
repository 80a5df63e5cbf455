#pragma once

#include "engine/net/HttpHeaders.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// One request as the fake server received it.
struct RecordedRequest {
    std::string method; // "GET", "POST", ...
    std::string path;   // "/4.0/kids" (decoded, without the query)
    std::string query;  // the raw text after "?", "" when none
    // Sorted by name (case-insensitively), not in wire order: the parser
    // keeps no order. RawHttpCapture shows the wire order.
    engine::HttpHeaders headers;
    std::string body;
};

// A small HTTP server for tests, over cpp-httplib.
//
// It listens on 127.0.0.1 on a port picked by the system and serves from a
// background thread from construction until Stop() or destruction. Every
// request is recorded first, then answered by the handler or canned reply
// set for its exact path (any method); a path with neither gets 404.
//
//   FakeHttpServer server;
//   server.SetReply("/kids", 200, R"({"data":[]})", "application/json");
//   server.SetHandler("/slow", [&](const httplib::Request&, httplib::Response& res) {
//       server.SleepUnlessStopped(std::chrono::seconds(5));
//       res.set_content("late", "text/plain");
//   });
//   ... send to server.Url("/kids") ...
//   EXPECT_EQ(server.Requests().at(0).method, "GET");
//
// Handlers run on the server's worker threads: guard what they share with
// the test. The server closes each connection after one reply, so stopping
// it never waits for idle keep-alive connections.
class FakeHttpServer {
public:
    using Handler = std::function<void(const httplib::Request& request, httplib::Response& response)>;

    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    // BaseUrl() + path; the path starts with "/" and may carry a query.
    std::string Url(const std::string& path) const;

    // Answers requests for this exact path with the handler (replaces any
    // earlier handler or reply for the path).
    void SetHandler(const std::string& path, Handler handler);
    // Answers requests for this path with a fixed status, body and content
    // type, plus optional extra header fields.
    void SetReply(const std::string& path, int status, std::string body,
                  std::string contentType = "text/plain", engine::HttpHeaders headers = {});
    // Answers every request whose path has no handler or reply of its own
    // (instead of 404). Exact paths still win, so a test can override one.
    void SetFallback(Handler handler);

    // Every request received so far, oldest first.
    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    // Waits until at least `count` requests have arrived; false on time-out.
    bool WaitForRequests(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // For handlers that stall on purpose: sleeps for the duration, but
    // returns early (false) once the server is stopping, so tests end fast.
    bool SleepUnlessStopped(std::chrono::milliseconds duration);

    // Stops serving and joins the thread. Called by the destructor.
    void Stop();

private:
    void Dispatch(const httplib::Request& request, httplib::Response& response);

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Handler> handlers_;
    Handler fallback_;
    std::vector<RecordedRequest> requests_;
    bool stopping_ = false;
};

} // namespace testing_support

/*
 * Drives HttpClient against a local server and checks both what goes out on the wire and how
 * operations end. Send hands back a shared operation that is still in progress; its result is
 * published and its callbacks run while the caller polls the client, so the tests poll before they
 * read a response. An abort of a running request also shows only at the next Poll. Ending the
 * client is the other way an operation completes. The fixture supplies a fresh server and client
 * for each test, and the raw capture stands in where exact bytes matter.
 */
#include "engine/net/HttpClient.h"
#include "tests/engine/net/HttpTestHelpers.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/RawHttpCapture.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpOperation;
using engine::HttpRequest;
using engine::HttpResultKind;
using testing_support::FakeHttpServer;
using testing_support::RecordedRequest;

class HttpClientTest : public testing::Test {
protected:
    // Sends the request, polls it to its end and returns what the server saw.
    RecordedRequest SendAndRecord(HttpRequest request) {
        // Compared as a difference, so the helper can be used several times in one test;
        // MethodsWithoutBody calls it five times on the same server.
        const std::size_t before = server.RequestCount();
        auto operation = client.Send(std::move(request));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. The code below therefore still runs after a failure and has
        // to cope with an empty list.
        EXPECT_TRUE(http_test::PollUntilDone(client, *operation));
        EXPECT_EQ(server.RequestCount(), before + 1);
        auto requests = server.Requests();
        return requests.empty() ? RecordedRequest{} : requests.back();
    }

    // Serves /slow by stalling until the server stops.
    void AddStalledPath() {
        // The handler keeps a pointer to the fixture. That holds because the handler belongs to
        // the server, which is itself a member of the fixture.
        server.SetHandler("/slow", [this](const httplib::Request&, httplib::Response& response) {
            server.SleepUnlessStopped(std::chrono::seconds(30));
            response.set_content("late", "text/plain");
        });
    }

    // Declared before the client, so it outlives the client's connections.
    FakeHttpServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, SendsJsonBodyToPathAndQuery) {
    // The trailing "&" is deliberate: the query must arrive exactly as written, "page=2&", with
    // nothing tidied away.
    HttpRequest request(HttpMethod::Post, server.Url("/4.0/kids/12?page=2&"));
    request.headers.Add("Authorization", "Bearer abc");
    request.SetRawBody(std::string(R"({"name":"Ada","age":5})"), "application/json");

    // The reply is registered under the path alone; the query plays no part in finding it.
    server.SetReply("/4.0/kids/12", 200, "{}");
    const auto seen = SendAndRecord(request);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/4.0/kids/12");
    EXPECT_EQ(seen.query, "page=2&");
    EXPECT_EQ(seen.body, R"({"name":"Ada","age":5})");
    EXPECT_EQ(seen.headers.Get("Content-Type"), "application/json");
    EXPECT_EQ(seen.headers.Get("Authorization"), "Bearer abc");
    // curl can add an Expect header of its own to some uploads and then hold the body back until
    // the server answers. None may appear here.
    EXPECT_FALSE(seen.headers.Has("Expect"));
}

// Reads the raw request text instead of parsed headers, since the order of the fields and the form
// of an empty one are what is being tested.
TEST(HttpClientWire, HeaderFieldsGoOutInOrder) {
    testing_support::RawHttpCapture capture;
    HttpClient client;
    HttpRequest request(HttpMethod::Post, capture.Url("/x"));
    request.headers.Add("X-Zeta", "1");
    request.headers.Add("Authorization", "Bearer abc");
    // curl leaves out a custom header written as a name and colon with no value, so an empty field
    // needs special handling to be sent. It must still arrive as "X-Empty:".
    request.headers.Add("X-Empty", "");
    request.headers.Add("Accept-Language", "en_gb");
    request.SetRawBody(std::string("{}"), "application/json");
    auto operation = client.Send(request);
    ASSERT_TRUE(http_test::PollUntilDone(client, *operation));
    EXPECT_TRUE(operation->Response().IsSuccess()) << operation->Response().error;

    ASSERT_EQ(capture.Requests().size(), 1u);
    const std::string raw = capture.Requests()[0];
    EXPECT_TRUE(raw.starts_with("POST /x HTTP/1.1\r\n")) << raw;
    // The body follows the blank line directly and ends the request, so it was sent as plain bytes
    // without chunk framing.
    EXPECT_TRUE(raw.ends_with("\r\n\r\n{}")) << raw;
    // Our fields, in the order given, with the body's content type after them.
    std::vector<std::string> ours;
    // Fields with other names, such as Host, are skipped, so what curl adds does not matter. One
    // of ours sent twice would be collected twice and fail the comparison.
    for (const auto& line : testing_support::RawHttpCapture::HeaderLines(raw)) {
        for (const char* name :
             {"X-Zeta:", "Authorization:", "X-Empty:", "Accept-Language:", "Content-Type:"}) {
            if (line.starts_with(name)) {
                ours.push_back(line);
            }
        }
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"X-Zeta: 1", "Authorization: Bearer abc", "X-Empty:",
                                              "Accept-Language: en_gb", "Content-Type: application/json"}));
}

TEST_F(HttpClientTest, SendsFormBody) {
    server.SetReply("/token", 200, "{}");
    HttpRequest request(HttpMethod::Post, server.Url("/token"));
    // The last value holds the characters that form encoding must change. A space becomes "+", so
    // a real plus has to become "%2B": "a b+c/=" goes out as "a+b%2Bc%2F%3D".
    request.SetFormBody(
        {{"client_id", "app"}, {"grant_type", "refresh_token"}, {"refresh_token", "a b+c/="}});
    const auto seen = SendAndRecord(request);
    EXPECT_EQ(seen.body, "client_id=app&grant_type=refresh_token&refresh_token=a+b%2Bc%2F%3D");
    EXPECT_EQ(seen.headers.Get("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, ContentTypeHeaderWinsAndIsSentOnce) {
    server.SetReply("/x", 200, "");
    HttpRequest request(HttpMethod::Put, server.Url("/x"));
    request.headers.Add("Content-Type", "application/json");
    // The type given with the body is only a fallback. The header added above names
    // application/json, and that is what must be sent.
    request.SetRawBody(std::string("\x08\x01", 2), "application/octet-stream");
    const auto seen = SendAndRecord(request);
    EXPECT_EQ(seen.body, std::string("\x08\x01", 2));
    EXPECT_EQ(seen.headers.Get("Content-Type"), "application/json");
    int count = 0;
    // Get returns just the first of several fields, so a second Content-Type can only be found by
    // walking them all.
    for (const auto& [name, value] : seen.headers) {
        count += engine::HttpHeaders::NamesEqual(name, "Content-Type") ? 1 : 0;
    }
    EXPECT_EQ(count, 1);
}

TEST_F(HttpClientTest, MethodsWithoutBody) {
    server.SetReply("/m", 200, "");
    struct Case {
        HttpMethod method;
        const char* name;
        bool sendsLength; // body methods announce an empty body
    };
    for (const Case c : {Case{HttpMethod::Get, "GET", false}, Case{HttpMethod::Post, "POST", true},
                         Case{HttpMethod::Put, "PUT", true}, Case{HttpMethod::Patch, "PATCH", true},
                         Case{HttpMethod::Delete, "DELETE", false}}) {
        const auto seen = SendAndRecord(HttpRequest(c.method, server.Url("/m")));
        EXPECT_EQ(seen.method, c.name);
        EXPECT_EQ(seen.body, "") << c.name;
        // No body, no content type: not even the form type curl would add by default.
        EXPECT_FALSE(seen.headers.Has("Content-Type")) << c.name;
        // POST, PUT and PATCH must state a length of 0 so that the server knows no body follows.
        // For GET and DELETE the length is not checked either way.
        if (c.sendsLength) {
            EXPECT_EQ(seen.headers.Get("Content-Length"), "0") << c.name;
        }
    }
}

TEST_F(HttpClientTest, ReplyHeadersAndBytes) {
    // The explicit length is needed because the first byte is zero; built from the literal alone,
    // the string would be empty.
    const std::string bytes("\x00\x01\xfe\xff", 4);
    server.SetReply("/bin", 200, bytes, "application/octet-stream", {{"X-Reply", "yes"}});
    auto operation = client.Send(HttpRequest(HttpMethod::Get, server.Url("/bin")));
    ASSERT_TRUE(http_test::PollUntilDone(client, *operation));
    const auto& response = operation->Response();
    EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(response.headers.Get("x-reply"), "yes");
    EXPECT_EQ(response.headers.Get("Content-Type"), "application/octet-stream");
    ASSERT_EQ(response.Bytes().size(), 4u);
    // The elements must be unsigned: a signed char holding this byte would compare as -1, not 255.
    EXPECT_EQ(response.Bytes()[3], 0xff);
    EXPECT_EQ(operation->BytesReceived(), 4u);
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
}

// A body that streams to a file: a whole successful reply stays in the file (and not in
// memory); an error status, a reply past the limit or a request dropped unfinished leaves no file.
TEST_F(HttpClientTest, ABodyStreamedToAFileStaysOnlyWhenTheWholeReplySucceeded) {
    // Far larger than one curl write, which is 16 KB by default, so the file is filled in many
    // pieces and the 1000-byte limit is passed long before the end.
    const std::string big(300000, 'b');
    server.SetReply("/bundle", 200, big, "application/octet-stream");
    server.SetReply("/missing", 404, "no such bundle", "text/plain");
    AddStalledPath();
    // The seed and the fixture's address go into the name to keep test runs at the same time from
    // sharing a folder.
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("marivel-stream-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    struct Case {
        const char* path;
        std::size_t maxBytes;
        bool kept;
    };
    // A limit of 0 means no limit: the same 300000-byte bundle is kept with 0 and dropped with
    // 1000.
    for (const Case& c :
         {Case{"/bundle", 0, true}, Case{"/missing", 0, false}, Case{"/bundle", 1000, false}}) {
        HttpRequest request(HttpMethod::Get, server.Url(c.path));
        request.maxReplyBytes = c.maxBytes;
        request.bodyFile = folder / "reply.part";
        auto operation = client.Send(std::move(request));
        ASSERT_TRUE(http_test::PollUntilDone(client, *operation));
        const auto& response = operation->Response();
        // This holds for the 404 as well: with a body file set, even the error text is not kept in
        // memory.
        EXPECT_TRUE(response.body.empty()) << c.path;
        EXPECT_EQ(response.IsSuccess(), c.kept) << c.path;
        ASSERT_EQ(std::filesystem::exists(folder / "reply.part"), c.kept) << c.path << " " << c.maxBytes;
        if (c.kept) {
            EXPECT_EQ(std::filesystem::file_size(folder / "reply.part"), big.size());
            // The size is still reported although the body in memory is empty.
            EXPECT_EQ(response.bodyBytes, big.size());
            // Every case uses the same file name, so a file left behind here would make the
            // failing cases appear to have kept one.
            std::filesystem::remove(folder / "reply.part");
        }
    }
    {
        HttpRequest request(HttpMethod::Get, server.Url("/slow"));
        request.bodyFile = folder / "dropped.part";
        auto operation = client.Send(std::move(request));
        client.Poll();
        // The stalled handler has sent no reply yet, so the request is dropped unfinished. The
        // abort takes effect in a later Poll, which is why polling goes on before the file is
        // looked for.
        operation->Abort();
        http_test::PollUntilDone(client, *operation);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "dropped.part"));
    std::filesystem::remove_all(folder);
}

TEST_F(HttpClientTest, CompletesOnlyInsidePoll) {
    server.SetReply("/ok", 200, "hello");
    auto operation = client.Send(HttpRequest(HttpMethod::Get, server.Url("/ok")));
    // Nothing has polled yet, so the operation must be unfinished however fast the server is.
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->Response().kind, HttpResultKind::InProgress);
    int calls = 0;
    // Raised only around the Poll call. The callback copies it, so calledInsidePoll stays false if
    // the callback runs at any other moment.
    bool insidePoll = false;
    bool calledInsidePoll = false;
    operation->OnCompleted([&] {
        ++calls;
        calledInsidePoll = insidePoll;
        EXPECT_EQ(operation->Response().Text(), "hello");
    });
    // The deadline turns a completion that never comes into a failed check instead of an endless
    // loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!operation->IsDone() && std::chrono::steady_clock::now() < end) {
        insidePoll = true;
        client.Poll();
        insidePoll = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(calledInsidePoll);
    EXPECT_EQ(client.PendingCount(), 0u);
    client.Poll(); // nothing left: completes nothing twice
    EXPECT_EQ(calls, 1);
    // A callback added once done runs at once.
    bool late = false;
    operation->OnCompleted([&] { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(HttpClientTest, ManyRequestsInFlightEachGetTheirReply) {
    std::vector<std::shared_ptr<HttpOperation>> operations;
    for (int i = 0; i < 8; ++i) {
        const std::string path = "/item" + std::to_string(i);
        // Each reply has its own letter and length, from 1000 times 'a' to 8000 times 'h', so a
        // swapped or shortened reply cannot match.
        server.SetReply(path, 200, std::string(1000 * (i + 1), static_cast<char>('a' + i)));
        operations.push_back(client.Send(HttpRequest(HttpMethod::Get, server.Url(path))));
    }
    // The caller may drop its handles; the client keeps them until they end.
    auto last = operations.back();
    // Waiting in sending order is fine whichever reply comes first: an operation that is already
    // done needs no more waiting.
    for (auto& operation : operations) {
        ASSERT_TRUE(http_test::PollUntilDone(client, *operation));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(operations[i]->Response().Text(), std::string(1000 * (i + 1), static_cast<char>('a' + i)));
    }
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    server.SetReply("/first", 200, "1");
    server.SetReply("/second", 200, "2");
    std::shared_ptr<HttpOperation> second;
    auto first = client.Send(HttpRequest(HttpMethod::Get, server.Url("/first")));
    // This runs while Poll is completing the first operation, so Poll has to cope with a new
    // operation being added to the same client in the middle of its work.
    first->OnCompleted([&] { second = client.Send(HttpRequest(HttpMethod::Get, server.Url("/second"))); });
    ASSERT_TRUE(http_test::PollUntilDone(client, *first));
    // Set by the callback, which must have run by the time the first operation counts as done.
    ASSERT_TRUE(second);
    ASSERT_TRUE(http_test::PollUntilDone(client, *second));
    EXPECT_EQ(second->Response().Text(), "2");
}

TEST_F(HttpClientTest, ThrowingCallbackReachesPollAndLosesNoOtherCompletion) {
    // Requests without an address fail at once, so both complete in the same Poll.
    auto first = client.Send(HttpRequest(HttpMethod::Get, ""));
    auto second = client.Send(HttpRequest(HttpMethod::Get, ""));
    // The exception leaves through Poll, and the operations after this one wait for the next call.
    // The first is nevertheless done, so its throwing callback does not run again.
    first->OnCompleted([] { throw std::runtime_error("subscriber failed"); });
    bool secondDone = false;
    second->OnCompleted([&] { secondDone = true; });
    EXPECT_THROW(client.Poll(), std::runtime_error);
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(secondDone);
    client.Poll(); // the rest completes in the next Poll
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(second->Response().kind, HttpResultKind::ConnectionError);
    EXPECT_EQ(second->Response().error, "Missing URL");
}

TEST_F(HttpClientTest, AbortStopsAnInFlightRequest) {
    AddStalledPath();
    auto operation = client.Send(HttpRequest(HttpMethod::Get, server.Url("/slow")));
    int calls = 0;
    operation->OnCompleted([&] { ++calls; });
    // Polls until the server holds the request, so the abort hits one that is truly under way and
    // not one still waiting to be sent.
    while (server.RequestCount() == 0) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    operation->Abort();
    EXPECT_FALSE(operation->IsDone()); // completes in the next Poll, like every operation
    EXPECT_EQ(calls, 0);
    client.Poll();
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(calls, 1);
    const auto& response = operation->Response();
    // The kind and the flag belong together: an abort is reported as a ConnectionError, and only
    // the flag sets it apart from a failed connection.
    EXPECT_TRUE(response.aborted);
    EXPECT_EQ(response.kind, HttpResultKind::ConnectionError);
    EXPECT_EQ(response.error, "Request aborted");

    operation->Abort(); // done: no effect
    client.Poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, AbortAfterCompletionKeepsTheResult) {
    server.SetReply("/ok", 200, "hello");
    auto operation = client.Send(HttpRequest(HttpMethod::Get, server.Url("/ok")));
    ASSERT_TRUE(http_test::PollUntilDone(client, *operation));
    // A result is final once the operation is done, so a late abort must leave the success and its
    // flag as they were.
    operation->Abort();
    client.Poll();
    EXPECT_TRUE(operation->Response().IsSuccess());
    EXPECT_FALSE(operation->Response().aborted);
}

TEST_F(HttpClientTest, ObserversSeeEveryRequestAndMayChangeOrAbortIt) {
    server.SetReply("/ok", 200, "hello");
    std::vector<std::string> seenUrls;
    const HttpOperation* seenOperation = nullptr;
    // Observers run inside Send, before the request goes out. They get the request by reference,
    // so the header added here is really sent.
    const int watcher = client.AddRequestObserver([&](HttpRequest& request, HttpOperation& operation) {
        seenUrls.push_back(request.url);
        seenOperation = &operation;
        request.headers.Add("X-Observed", "1");
    });
    // Aborting from an observer keeps the request off the network, yet the operation still
    // completes through Poll like the others. The watcher sees its URL all the same.
    const int blocker = client.AddRequestObserver([](HttpRequest& request, HttpOperation& operation) {
        if (request.url.ends_with("/blocked")) {
            operation.Abort();
        }
    });

    auto allowed = client.Send(HttpRequest(HttpMethod::Get, server.Url("/ok")));
    // Checked with no Poll in between, which shows that the observer ran during Send and was given
    // the same operation the caller receives.
    EXPECT_EQ(seenOperation, allowed.get());
    auto blocked = client.Send(HttpRequest(HttpMethod::Get, server.Url("/blocked")));
    ASSERT_TRUE(http_test::PollUntilDone(client, *allowed));
    ASSERT_TRUE(http_test::PollUntilDone(client, *blocked));

    EXPECT_EQ(seenUrls, (std::vector<std::string>{server.Url("/ok"), server.Url("/blocked")}));
    EXPECT_TRUE(blocked->Response().aborted);
    ASSERT_EQ(server.RequestCount(), 1u); // the blocked one never went out
    EXPECT_EQ(server.Requests()[0].headers.Get("X-Observed"), "1");
    // The operation keeps the request as the observers left it, not as the caller passed it in.
    EXPECT_EQ(allowed->Request().headers.Get("X-Observed"), "1");

    client.RemoveRequestObserver(watcher);
    client.RemoveRequestObserver(blocker);
    // The same URL that was blocked before now goes through. No reply is set for it, so only the
    // missing abort is checked, not success.
    auto unobserved = client.Send(HttpRequest(HttpMethod::Get, server.Url("/blocked")));
    ASSERT_TRUE(http_test::PollUntilDone(client, *unobserved));
    EXPECT_EQ(seenUrls.size(), 2u);
    EXPECT_FALSE(unobserved->Response().aborted);
}

TEST_F(HttpClientTest, EndOfClientCompletesWhatIsInFlight) {
    AddStalledPath();
    // A client of its own, so the test can end it while the fixture's server is still running.
    auto local = std::make_unique<HttpClient>();
    auto operation = local->Send(HttpRequest(HttpMethod::Get, server.Url("/slow")));
    int calls = 0;
    operation->OnCompleted([&] { ++calls; });
    while (server.RequestCount() == 0) {
        local->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The destructor itself completes the operation: the callback runs once, with no further Poll,
    // and the result counts as aborted.
    local.reset();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(operation->Response().aborted);
    // The shared operation outlives its client, so Abort must not reach back into it.
    operation->Abort(); // the client is gone: harmless
}

} // namespace

#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstdint>
#include <memory>

namespace engine {

class HttpClient;
class CurlTransfer;

// One request sent through HttpClient::Send. It completes on the main thread
// inside HttpClient::Poll, exactly once, whatever the outcome; its
// completion callbacks (OnCompleted) run there. The client keeps it alive
// while the request is in flight, so dropping every pointer to it does not
// cancel it.
class HttpOperation : public AsyncOperation {
public:
    explicit HttpOperation(HttpRequest request);
    ~HttpOperation() override;

    // The request as sent (after the client's request observers ran).
    const HttpRequest& Request() const { return request_; }
    // The outcome; its kind is InProgress until the operation is done.
    const HttpResponse& Response() const { return response_; }

    // Stops the request if it is still in flight. The operation then
    // completes at the client's next Poll as a connection error with the
    // error text "Request aborted" and `aborted` set. No effect once done.
    void Abort();
    bool IsAbortRequested() const { return abortRequested_; }

    // Reply bytes received so far; Progress() gives the share of the
    // expected total while the server announced one.
    std::uint64_t BytesReceived() const { return bytesReceived_; }

private:
    friend class HttpClient;

    HttpRequest request_;
    HttpResponse response_;
    std::unique_ptr<CurlTransfer> transfer_;
    HttpClient* client_ = nullptr;
    bool abortRequested_ = false;
    std::uint64_t bytesReceived_ = 0;
};

} // namespace engine

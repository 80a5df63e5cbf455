#pragma once

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The engine's HTTP client, over libcurl's multi interface.
//
// Main-thread form: Send() starts a request and returns its operation at
// once; Poll(), called once per frame by the frame loop, moves every
// transfer along without blocking and completes finished operations (their
// callbacks run inside Poll). Poll costs next to nothing while no request
// is in flight. Send, Poll, Abort and the observers belong to the main
// thread.
//
// Background form: SendBlocking() performs one request on the calling
// thread and is safe from any thread, alongside the main-thread form.
//
// TLS certificates and host names are always verified; only http:// and
// https:// addresses are accepted, also when following redirects.
class HttpClient {
public:
    // Sees every request sent through Send before it goes out, with its
    // operation. It may change the request (add a header, rewrite the
    // address) or abort the operation, which then never reaches the network.
    using RequestObserver = std::function<void(HttpRequest& request, HttpOperation& operation)>;

    HttpClient();
    // Aborts whatever is still in flight and completes those operations
    // (their callbacks run here), so no waiter is left hanging.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Runs the request observers, then queues the request; the transfer
    // itself starts in the next Poll. A request that cannot be sent (no
    // address, a bad header field, aborted by an observer) still completes
    // in a Poll, as a connection error.
    std::shared_ptr<HttpOperation> Send(HttpRequest request);

    // Once per frame on the main thread. Never blocks.
    void Poll();

    // Requests sent and not yet completed (in flight or waiting for Poll).
    std::size_t PendingCount() const { return inFlight_.size() + finished_.size(); }

    int AddRequestObserver(RequestObserver observer);
    void RemoveRequestObserver(int id);

    // Performs the request on the calling thread and returns when it has
    // ended. When `cancel` is given and becomes true, the request stops soon
    // after (curl looks at it at least once a second) and ends aborted.
    // Request observers are not called. Thread-safe.
    static HttpResponse SendBlocking(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

private:
    friend class HttpOperation;

    void AbortOperation(HttpOperation& operation);
    void Finish(const std::shared_ptr<HttpOperation>& operation, HttpResponse response);
    void CollectFinishedTransfers();

    void* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpOperation>> inFlight_;
    std::vector<std::shared_ptr<HttpOperation>> finished_;
    struct Observer {
        int id;
        RequestObserver callback;
    };
    std::vector<Observer> observers_;
    int nextObserverId_ = 1;
};

} // namespace engine

/*
 * Requests are driven through one curl multi handle on the main thread, or performed in place by
 * the static blocking form. Send moves an operation into inFlight_ or, when it cannot start,
 * straight into finished_. Poll runs the transfers, collects the ended ones through Finish, and
 * then completes what finished_ holds, so callbacks run from Poll and not from inside Send or
 * Abort. The two lists own the operations meanwhile. An easy handle has to leave the multi handle
 * before the CurlTransfer that holds it is destroyed.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/net/CurlGlobal.h"
#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <curl/curl.h>
#include <exception>

namespace engine {

namespace {

// The header holds the multi handle as a void pointer, so curl calls go through this cast.
CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

} // namespace

HttpClient::HttpClient() {
    // Curl's global set-up has to come before the first handle is created.
    EnsureCurlInitialised();
    multi_ = curl_multi_init();
    if (!multi_) {
        // multi_ then stays null, which Send checks before it builds a transfer.
        Log::Error("HttpClient: could not create the transfer set; every request will fail");
    }
}

HttpClient::~HttpClient() {
    // Detach the handles first, while both the multi handle and the transfers still exist.
    // Operations already in finished_ keep the response they have.
    for (auto& operation : inFlight_) {
        curl_multi_remove_handle(Multi(multi_), operation->transfer_->Handle());
        operation->response_ = CurlTransfer::Failure(CurlTransfer::kAbortedText, true);
    }
    // Both lists are emptied into a local one before any callback runs, with the finished
    // operations ahead of the aborted ones.
    auto remaining = std::move(finished_);
    remaining.insert(remaining.end(), inFlight_.begin(), inFlight_.end());
    inFlight_.clear();
    finished_.clear();
    for (auto& operation : remaining) {
        operation->transfer_.reset();
        // With no client pointer, an Abort made from a callback below does not call into this
        // half-destroyed object.
        operation->client_ = nullptr;
    }
    if (multi_) {
        curl_multi_cleanup(Multi(multi_));
    }
    for (auto& operation : remaining) {
        // An exception leaving a destructor would end the program. Catching it per operation also
        // lets the remaining ones complete.
        try {
            operation->Complete();
        } catch (const std::exception& error) {
            Log::Error(std::string("HttpClient: completion callback failed at shut-down: ") + error.what());
        }
    }
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request) {
    auto operation = std::make_shared<HttpOperation>(std::move(request));
    operation->client_ = this;

    // Observers may add or remove observers while they run: go over a copy.
    const auto observers = observers_;
    // Because of the copy, an observer added during this loop first sees the next request, and one
    // removed during it is still called for this one.
    for (const auto& observer : observers) {
        observer.callback(operation->request_, *operation);
    }
    // An observer's Abort cannot find the operation in inFlight_ yet, so it just leaves the flag,
    // which is acted on here.
    if (operation->abortRequested_) {
        Finish(operation, CurlTransfer::Failure(CurlTransfer::kAbortedText, true));
        return operation;
    }
    if (!multi_) {
        Finish(operation, CurlTransfer::Failure("HTTP client unavailable"));
        return operation;
    }

    // The transfer is built after the observers ran, so it picks up their changes to the request.
    operation->transfer_ = std::make_unique<CurlTransfer>(operation->request_);
    CurlTransfer& transfer = *operation->transfer_;
    if (!transfer.SetupError().empty()) {
        Log::Error("HttpClient: request not sent: " + transfer.SetupError());
        Finish(operation, CurlTransfer::Failure(transfer.SetupError()));
        return operation;
    }
    // Progress callbacks run inside curl_multi_perform, so on the main thread.
    HttpOperation* raw = operation.get();
    // The raw pointer stays valid because the operation owns the transfer that holds this
    // callback. A shared pointer here would form a cycle.
    transfer.SetProgressCallback([raw](std::uint64_t received, std::uint64_t total) {
        raw->bytesReceived_ = received;
        // An unknown total arrives as 0 and would divide by zero. With 50 of 200 bytes the
        // progress is 0.25; 300 of 200 is held at 1.
        if (total > 0) {
            raw->SetProgress(static_cast<float>(std::min(received, total)) / static_cast<float>(total));
        }
        return true;
    });
    // The tag lets CollectFinishedTransfers get from a curl handle back to its operation.
    curl_easy_setopt(transfer.Handle(), CURLOPT_PRIVATE, static_cast<void*>(raw));
    const CURLMcode added = curl_multi_add_handle(Multi(multi_), transfer.Handle());
    if (added != CURLM_OK) {
        Finish(operation, CurlTransfer::Failure(curl_multi_strerror(added)));
        return operation;
    }
    inFlight_.push_back(operation);
    return operation;
}

void HttpClient::Poll() {
    if (inFlight_.empty() && finished_.empty()) {
        return;
    }
    if (!inFlight_.empty()) {
        int running = 0;
        const CURLMcode code = curl_multi_perform(Multi(multi_), &running);
        if (code != CURLM_OK) {
            Log::Error(std::string("HttpClient: ") + curl_multi_strerror(code));
        }
        // Collecting goes ahead even after an error from curl_multi_perform, so transfers that did
        // end are still picked up.
        CollectFinishedTransfers();
    }

    // Callbacks may send new requests or abort others; those land in
    // inFlight_ and finished_ and are handled by the next Poll.
    auto completing = std::move(finished_);
    finished_.clear();
    // If the second of four callbacks throws, the last two go back to the front of finished_,
    // ahead of operations the callbacks added. The one that threw is not completed again.
    for (std::size_t i = 0; i < completing.size(); ++i) {
        try {
            completing[i]->Complete();
        } catch (...) {
            // Keep the operations not yet completed for the next Poll, then let
            // the error reach the frame loop.
            finished_.insert(finished_.begin(), completing.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             completing.end());
            throw;
        }
    }
}

void HttpClient::CollectFinishedTransfers() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Copy the handle and result out now: curl may invalidate the message once the handle is
        // removed from the multi handle.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        char* tag = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &tag);
        // The pointer is compared with the list entries and not dereferenced, so an operation that
        // is no longer listed does no harm.
        const auto* raw = reinterpret_cast<const HttpOperation*>(tag);
        auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                               [raw](const auto& op) { return op.get() == raw; });
        curl_multi_remove_handle(Multi(multi_), easy);
        if (it == inFlight_.end()) {
            continue;
        }
        // This copy keeps the operation alive when its list entry is erased.
        auto operation = *it;
        inFlight_.erase(it);
        // The response has to be built first, because the client's Finish destroys the transfer.
        HttpResponse response = operation->transfer_->Finish(result);
        Finish(operation, std::move(response));
    }
}

// Queues the operation for completion in Poll without running its callbacks. Clearing client_
// means a later Abort no longer reaches the client, so the response stored here stands.
void HttpClient::Finish(const std::shared_ptr<HttpOperation>& operation, HttpResponse response) {
    operation->response_ = std::move(response);
    operation->transfer_.reset();
    operation->client_ = nullptr;
    finished_.push_back(operation);
}

void HttpClient::AbortOperation(HttpOperation& operation) {
    auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                           [&operation](const auto& op) { return op.get() == &operation; });
    if (it == inFlight_.end()) {
        return; // still inside Send (an observer aborted it) or already finished
    }
    // The list entry may be the last owner, so hold the operation before erasing it.
    auto held = *it;
    inFlight_.erase(it);
    curl_multi_remove_handle(Multi(multi_), held->transfer_->Handle());
    Finish(held, CurlTransfer::Failure(CurlTransfer::kAbortedText, true));
}

int HttpClient::AddRequestObserver(RequestObserver observer) {
    const int id = nextObserverId_++;
    observers_.push_back({id, std::move(observer)});
    return id;
}

void HttpClient::RemoveRequestObserver(int id) {
    // An unknown id removes nothing.
    std::erase_if(observers_, [id](const Observer& observer) { return observer.id == id; });
}

HttpResponse HttpClient::SendBlocking(const HttpRequest& request, const std::atomic<bool>* cancel) {
    // A flag that is already set ends the request before any handle is created.
    if (cancel && cancel->load()) {
        return CurlTransfer::Failure(CurlTransfer::kAbortedText, true);
    }
    CurlTransfer transfer(request);
    if (!transfer.SetupError().empty()) {
        Log::Error("HttpClient: request not sent: " + transfer.SetupError());
        return CurlTransfer::Failure(transfer.SetupError());
    }
    if (cancel) {
        // Returning false makes curl stop the transfer, which is how the flag takes effect during
        // the blocking call.
        transfer.SetProgressCallback([cancel](std::uint64_t, std::uint64_t) { return !cancel->load(); });
    }
    const CURLcode code = curl_easy_perform(transfer.Handle());
    return transfer.Finish(code);
}

} // namespace engine

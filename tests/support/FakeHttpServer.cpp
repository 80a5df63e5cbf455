/*
 * Serves HTTP on a thread of its own and answers from a table that a test can change while it
 * runs. Every registered route leads to Dispatch, which records the request and picks a handler
 * under the mutex, then runs it unlocked. The same mutex guards the stop flag, and one condition
 * variable wakes both tests waiting for requests and handlers that stall.
 */
#include "tests/support/FakeHttpServer.h"

#include <stdexcept>

namespace testing_support {

FakeHttpServer::FakeHttpServer() {
    // One reply per connection: no idle keep-alive connection can hold up Stop().
    server_.set_keep_alive_max_count(1);
    const Handler dispatch = [this](const httplib::Request& request, httplib::Response& response) {
        Dispatch(request, response);
    };
    // Catch-all routes; the per-path table is looked up in Dispatch.
    server_.Get(".*", dispatch);
    server_.Post(".*", dispatch);
    server_.Put(".*", dispatch);
    server_.Patch(".*", dispatch);
    server_.Delete(".*", dispatch);
    server_.Options(".*", dispatch);

    // Bound before the thread starts, so the port is known to the caller and a failure can throw
    // while there is no thread to join.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("FakeHttpServer: could not bind 127.0.0.1");
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket already listens, so connections queue from here on; waiting
    // for the accept loop keeps Stop() from racing its start.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FakeHttpServer::~FakeHttpServer() {
    Stop();
}

std::string FakeHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string FakeHttpServer::Url(const std::string& path) const {
    return BaseUrl() + path;
}

void FakeHttpServer::SetHandler(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

void FakeHttpServer::SetReply(const std::string& path, int status, std::string body, std::string contentType,
                              engine::HttpHeaders headers) {
    // The reply is kept by value inside the handler, since it is sent again for each request long
    // after the arguments are gone.
    SetHandler(path, [status, body = std::move(body), contentType = std::move(contentType),
                      headers = std::move(headers)](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        for (const auto& [name, value] : headers) {
            response.set_header(name, value);
        }
        response.set_content(body, contentType);
    });
}

void FakeHttpServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    // Cut from the raw target, as the path no longer holds the query: "/kids?page=2" gives
    // "page=2". A bare "/kids?" gives the same empty text as no query.
    if (const auto mark = request.target.find('?'); mark != std::string::npos) {
        record.query = request.target.substr(mark + 1);
    }
    for (const auto& [name, value] : request.headers) {
        record.headers.Add(name, value);
    }
    record.body = request.body;

    // A copy, so that it can run after the lock is released. A handler that calls
    // SleepUnlessStopped or SetReply takes the same mutex and would deadlock if it were still
    // held.
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the handler runs, so WaitForRequests can return while the reply is still
        // being made.
        requests_.push_back(std::move(record));
        if (auto it = handlers_.find(request.path); it != handlers_.end()) {
            handler = it->second;
        } else {
            handler = fallback_;
        }
    }
    changed_.notify_all();

    if (!handler) {
        response.status = 404;
        response.set_content("no handler for " + request.path, "text/plain");
        return;
    }
    handler(request, response);
}

void FakeHttpServer::SetFallback(Handler handler) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(handler);
}

std::vector<RecordedRequest> FakeHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool FakeHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The count is checked before waiting and after each wake-up, so requests that have already
    // arrived return at once.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

bool FakeHttpServer::SleepUnlessStopped(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // New requests wake this too, but only the stop flag ends the sleep early. The wait gives true
    // when stopping, hence the negation.
    return !changed_.wait_for(lock, duration, [&] { return stopping_; });
}

void FakeHttpServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // A second call, such as the destructor's after an explicit Stop, ends here.
        if (stopping_) {
            return;
        }
        stopping_ = true;
    }
    // Wakes stalled handlers before the join, which would otherwise have to wait until their sleep
    // ran out.
    changed_.notify_all();
    server_.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace testing_support

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// Keeps each HTTP request exactly as it came over the wire, for tests that
// check what a parsing server hides, such as the order of header fields.
// Listens on 127.0.0.1 on a port picked by the system, serves one connection
// at a time from a background thread and answers every request with the
// same fixed reply, then closes the connection. Use FakeHttpServer for
// anything that needs handlers.
class RawHttpCapture {
public:
    explicit RawHttpCapture(
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    ~RawHttpCapture();
    RawHttpCapture(const RawHttpCapture&) = delete;
    RawHttpCapture& operator=(const RawHttpCapture&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::string Url(const std::string& path) const;

    // The raw bytes of every request received so far (head and body).
    std::vector<std::string> Requests() const;
    bool WaitForRequests(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // The header lines of a raw request in wire order, without line breaks
    // and without the request line.
    static std::vector<std::string> HeaderLines(const std::string& raw);

private:
    void Serve();
    void HandleConnection(int connection);

    std::string reply_;
    int listener_ = -1;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> requests_;
};

} // namespace testing_support

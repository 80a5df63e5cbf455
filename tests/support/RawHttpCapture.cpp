/*
 * Listens on a loopback port with plain sockets and keeps the exact bytes clients send, answering
 * each connection with one fixed reply. A background thread runs Serve, which takes connections
 * one at a time; HandleConnection reads a request, stores it and then replies. Tests wait for
 * requests through the condition variable and read copies under the mutex.
 */
#include "tests/support/RawHttpCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Also bounds how long a poll can delay noticing stopping_.
constexpr int kPollMs = 20;
constexpr int kReadRounds = 250; // 5 s of silence ends a connection

// Content-Length of a request head, 0 when absent.
std::size_t ContentLength(const std::string& head) {
    for (const auto& line : RawHttpCapture::HeaderLines(head)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        // Header names are case-insensitive, so the name is lowered before comparing.
        std::string name = line.substr(0, colon);
        for (auto& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (name == "content-length") {
            // stoul skips the space after the colon.
            return static_cast<std::size_t>(std::stoul(line.substr(colon + 1)));
        }
    }
    return 0;
}

} // namespace

RawHttpCapture::RawHttpCapture(std::string reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ >= 0) {
            ::close(listener_);
        }
        throw std::runtime_error("RawHttpCapture: could not listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses listener_ at once.
    thread_ = std::thread([this] { Serve(); });
}

RawHttpCapture::~RawHttpCapture() {
    // The thread must be joined before the listener closes, since it may still be polling it.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string RawHttpCapture::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> RawHttpCapture::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool RawHttpCapture::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate covers requests that arrived before the call and spurious wake-ups; false
    // means the timeout passed first.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

std::vector<std::string> RawHttpCapture::HeaderLines(const std::string& raw) {
    std::vector<std::string> lines;
    const auto headEnd = raw.find("\r\n\r\n");
    const std::string head = raw.substr(0, headEnd);
    // The first line break ends the request line, so collecting starts after it. Text without a
    // blank line is treated as all head.
    std::size_t start = head.find("\r\n");
    while (start != std::string::npos) {
        start += 2;
        const auto next = head.find("\r\n", start);
        lines.push_back(head.substr(start, next == std::string::npos ? std::string::npos : next - start));
        start = next;
    }
    return lines;
}

void RawHttpCapture::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) {
            continue;
        }
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            HandleConnection(connection);
            ::close(connection);
        }
    }
}

void RawHttpCapture::HandleConnection(int connection) {
    std::string raw;
    std::size_t wanted = std::string::npos; // total bytes once the head is known
    char buffer[4096];
    // Only silent polls count as rounds, and the count is not reset when data arrives.
    for (int round = 0;
         round < kReadRounds && !stopping_ && (wanted == std::string::npos || raw.size() < wanted);) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, kPollMs) <= 0) {
            ++round;
            continue;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            break;
        }
        raw.append(buffer, static_cast<std::size_t>(got));
        if (wanted == std::string::npos) {
            if (const auto headEnd = raw.find("\r\n\r\n"); headEnd != std::string::npos) {
                // The 4 is the blank-line separator: a 60-byte head with Content-Length 10 makes
                // 74 bytes wanted.
                wanted = headEnd + 4 + ContentLength(raw.substr(0, headEnd));
            }
        }
    }
    {
        // Stored before the reply goes out, so a client that has its reply can already find its
        // request here. Requests cut short are stored too.
        std::lock_guard lock(mutex_);
        requests_.push_back(raw);
    }
    changed_.notify_all();
    ::send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
}

} // namespace testing_support

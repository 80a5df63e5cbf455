#pragma once

#include "engine/net/HttpHeaders.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class HttpResultKind {
    // Not finished yet.
    InProgress,
    // A reply with a status below 400 arrived in full.
    Success,
    // No usable reply: refused connection, DNS failure, time-out, TLS
    // failure, a reset mid-transfer, an aborted request.
    ConnectionError,
    // A reply with an HTTP error status (400 and above); its body is kept.
    ProtocolError,
    // A reply arrived but could not be taken in (bad content encoding, more
    // bytes than the request allows).
    DataProcessingError,
};

std::string_view HttpResultKindName(HttpResultKind kind);

// The outcome of one request.
struct HttpResponse {
    HttpResultKind kind = HttpResultKind::InProgress;
    // The final reply's status code; 0 when no reply came.
    long statusCode = 0;
    // The final reply's status line without its line break, such as
    // "HTTP/1.1 403 Forbidden"; empty when no reply came.
    std::string statusLine;
    // Empty on success. For a protocol error, the status line; for a
    // connection or data-processing error, curl's message (or ours).
    std::string error;
    // The final reply's header fields, in the order received.
    HttpHeaders headers;
    // The reply body as received (after content decoding); empty when the request wrote it to
    // its `bodyFile`.
    std::string body;
    // Bytes of the body received, in memory or in the file.
    std::uint64_t bodyBytes = 0;
    // The request was aborted (by its holder, a cancel flag or the client's end).
    bool aborted = false;

    bool IsSuccess() const { return kind == HttpResultKind::Success; }
    const std::string& Text() const { return body; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

// The standard reason phrase of a status code ("Forbidden" for 403), or an
// empty text for codes without one.
std::string_view HttpReasonPhrase(long statusCode);

} // namespace engine

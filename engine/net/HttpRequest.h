#pragma once

#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpMethod.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Everything needed to send one HTTP request. A plain description: build it,
// hand it to HttpClient::Send or HttpClient::SendBlocking, and it is copied.
class HttpRequest {
public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    HttpRequest() = default;
    HttpRequest(HttpMethod method, std::string url) : method(method), url(std::move(url)) {}

    HttpMethod method = HttpMethod::Get;
    // Absolute http:// or https:// address; other schemes are refused.
    std::string url;
    // Sent in this order. A "Content-Type" set here wins over the body's own.
    HttpHeaders headers;
    // The raw upload bytes; empty means no body.
    std::string body;
    // Content type of the body, sent as "Content-Type" unless a header sets one.
    std::string contentType;
    // Whole-request limit; zero means none. A stalled transfer (no byte for
    // 30 s) and a connection that cannot be made in 15 s fail either way.
    std::chrono::milliseconds timeout{0};
    // Largest reply body accepted; zero means no limit. A larger reply ends
    // the request with a data-processing error.
    std::size_t maxReplyBytes = 0;
    // For requests that carry credentials (a password, a client secret, a
    // bearer token): a redirect to another origin (scheme, host, port) is not
    // followed and the request fails with the redirect's status. Whatever the
    // setting, a redirect from https never goes to plain http.
    bool sameOriginRedirectsOnly = false;
    // When set, the reply body goes to this file as it arrives instead of into memory
    // (`HttpResponse::body` stays empty and `bodyBytes` counts it): created or emptied at the
    // start, removed again when the request fails, so only a whole successful reply remains.
    std::filesystem::path bodyFile;
    // A PEM file of certificate authorities to trust instead of the system
    // store (private deployments, tests). Verification stays on either way.
    std::string caBundlePath;

    // Sets raw upload bytes with their content type (e.g. UTF-8 JSON text
    // with "application/json").
    void SetRawBody(std::string bytes, std::string type);
    void SetRawBody(std::span<const std::uint8_t> bytes, std::string type);
    // Sets an application/x-www-form-urlencoded body from the fields, in order.
    void SetFormBody(const FormFields& fields);

    bool HasBody() const { return !body.empty(); }
};

} // namespace engine

#pragma once

#include "accounts/records/HalvernTokenResponse.h"
#include "core/config/APIConfig.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marivel {

// One REST request to a service of the app server: the URL is the configured scheme + service +
// host suffix + endpoint, then the path segments and the query parameters; the fixed headers are
// set once at construction (a later token change does not reach a request already built).
class APIRequest {
public:
    // The bearer token every request carries. Never logged.
    static inline std::optional<HalvernTokenResponse> tokenResponse;

    // Every server request (REST and token calls) ends after this long, takes at most this many
    // reply bytes and, as it carries credentials, follows no redirect to another origin.
    static inline std::chrono::milliseconds Timeout{30000};
    static inline std::size_t MaxReplyBytes = 8 * 1024 * 1024;
    static void ApplyServerLimits(engine::HttpRequest& request);

    APIRequest(const APIConfig& config, std::string service, std::string endpoint, std::string method);

    // Adds the segment at the position (false when the position is taken), then rebuilds the
    // URL. Segments go in unchanged: callers percent-encode outside input first.
    bool AddPathParam(int position, std::string text);
    // Adds the query parameter (false when the key is taken), then rebuilds the URL.
    bool AddQParam(std::string key, std::string value);
    // The UTF-8 bytes of a JSON text as the raw upload.
    void SetJsonBody(std::string json);

    // Sends the request through the app's HTTP client.
    std::shared_ptr<engine::HttpOperation> SendWebRequest();

    const std::string& Url() const { return request_.url; }
    const std::string& Service() const { return service; }
    const engine::HttpRequest& Request() const { return request_; }

    // "android", "ios" or "web" for the X-Halvern-App-Platform header.
    static std::string AppPlatform();
    static constexpr const char* UserAgent =
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/58.0.3029.110 Safari/537.3";

    std::string Endpoint;

private:
    void BuildPath();
    void SetHeaders();

    std::string service;
    APIConfig apiConfig;
    std::vector<std::pair<std::string, std::string>> QueryParameters;
    std::map<int, std::string> pathParams;
    engine::HttpRequest request_;
};

} // namespace marivel

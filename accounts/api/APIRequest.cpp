/*
 * Builds one REST request piece by piece and hands it to the app's HTTP client. The constructor
 * fixes the method, the limits, the URL and the headers; a path segment or query parameter added
 * later is stored, and the whole URL is then built anew from the stored pieces, so the request is
 * ready to send after each call. The bearer token is read from a static that all requests share
 * while the headers are set, so the token must be in place before the request is constructed.
 */
#include "accounts/api/APIRequest.h"

#include "core/AppHttp.h"
#include "core/LocalizationManager.h"
#include "core/config/PlatformManager.h"
#include "engine/json/EnumNames.h"

namespace marivel {

namespace {

// The comparison is exact, so "post" in lower case, like any unknown text, ends up as GET.
engine::HttpMethod MethodOf(const std::string& method) {
    if (method == "POST") {
        return engine::HttpMethod::Post;
    }
    if (method == "PUT") {
        return engine::HttpMethod::Put;
    }
    if (method == "DELETE") {
        return engine::HttpMethod::Delete;
    }
    return engine::HttpMethod::Get;
}

// The current language's name without its leading underscore: "en", "pt_pt", "zh_hans".
std::string AcceptLanguage() {
    // A language code without a known name falls back to "_en". Only the first underscore goes:
    // "_pt_pt" becomes "pt_pt".
    auto name = engine::json::NameOfEnum(LocalizationManager::Instance().GetCurrentLanguageCode());
    std::string text = name ? std::string(*name) : std::string("_en");
    if (!text.empty() && text.front() == '_') {
        text.erase(0, 1);
    }
    return text;
}

} // namespace

APIRequest::APIRequest(const APIConfig& config, std::string service, std::string endpoint, std::string method)
    : Endpoint(std::move(endpoint)), service(std::move(service)), apiConfig(config) {
    request_.method = MethodOf(method);
    ApplyServerLimits(request_);
    BuildPath();
    SetHeaders();
}

void APIRequest::ApplyServerLimits(engine::HttpRequest& request) {
    request.timeout = Timeout;
    request.maxReplyBytes = MaxReplyBytes;
    request.sameOriginRedirectsOnly = true;
}

bool APIRequest::AddPathParam(int position, std::string text) {
    // emplace leaves a segment already at this position as it was, so the URL needs no rebuild on
    // that path.
    if (!pathParams.emplace(position, std::move(text)).second) {
        return false;
    }
    BuildPath();
    return true;
}

bool APIRequest::AddQParam(std::string key, std::string value) {
    // A list searched in turn, not a map, keeps the parameters in the order they were added.
    for (const auto& [existing, unused] : QueryParameters) {
        if (existing == key) {
            return false;
        }
    }
    QueryParameters.emplace_back(std::move(key), std::move(value));
    BuildPath();
    return true;
}

void APIRequest::SetJsonBody(std::string json) {
    // The header set at construction already names the JSON content type.
    request_.SetRawBody(std::move(json), "application/json");
}

void APIRequest::BuildPath() {
    std::string url = apiConfig.Scheme + service + apiConfig.BaseUrl + Endpoint;
    if (!pathParams.empty()) {
        // Segments go in position order 0, 1, ...; a gap ends the list, as only the positions
        // below the count are joined.
        url += "/";
        // Segments "7" at 0 and "stories" at 1 give "/7/stories".
        for (int position = 0; position < static_cast<int>(pathParams.size()); ++position) {
            auto it = pathParams.find(position);
            if (position > 0) {
                url += "/";
            }
            if (it != pathParams.end()) {
                url += it->second;
            }
        }
    }
    if (!QueryParameters.empty()) {
        url += "?";
        for (const auto& [key, value] : QueryParameters) {
            // The last pair ends in "&" too: page 2 of a list gives "?page=2&".
            url += key + "=" + value + "&";
        }
    }
    request_.url = std::move(url);
}

void APIRequest::SetHeaders() {
    auto& headers = request_.headers;
    headers.Set("Content-Type", "application/json");
    // Without a token the request goes out with no Authorization header at all, as needed before a
    // sign-in.
    if (tokenResponse) {
        headers.Set("Authorization", "Bearer " + tokenResponse->access_token);
    }
    headers.Set("X-Halvern-App-Platform", AppPlatform());
    headers.Set("X-Halvern-App-Version", "1");
    headers.Set("X-Halvern-Client", "kids");
    headers.Set("Accept-Language", AcceptLanguage());
    headers.Set("User-Agent", UserAgent);
}

std::string APIRequest::AppPlatform() {
    // Every platform but the two mobile ones reports itself as "web".
    switch (Platform::PlatformManager::GetCurrentPlatform()) {
    case Platform::Platform::Android:
        return "android";
    case Platform::Platform::iOS:
        return "ios";
    }
    return "web";
}

std::shared_ptr<engine::HttpOperation> APIRequest::SendWebRequest() {
    return AppHttp::Client().Send(request_);
}

} // namespace marivel

/*
 * Looks up the value of one GitLab variable on a worker thread. Each GetVariable call reads the
 * configuration again, sends an authenticated GET to the configured address and searches the
 * returned JSON list for the key. A status outside 200 to 299 is logged and gives an empty string,
 * while other failures are thrown to the caller from the future's get.
 */
#include "core/console/GitLabAPI.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace marivel {

void GitLabAPI::LoadConfiguration() {
    try {
        if (!std::filesystem::exists(ConfigPath)) {
            throw std::runtime_error(std::string("Could not find file '") + ConfigPath + "'");
        }
        std::ifstream in(ConfigPath);
        std::stringstream text;
        text << in.rdbuf();
        auto document = engine::json::Json::parse(text.str());
        // A document that is just null counts as an empty configuration and clears both settings;
        // any other non-object is an error.
        if (document.is_null()) {
            _apiUrl.clear();
            _token.clear();
            return;
        }
        if (!document.is_object()) {
            throw std::runtime_error("the configuration is not a JSON object");
        }
        _apiUrl = document.value("APIUrl", std::string());
        _token = document.value("Token", std::string());
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Failed to load configuration: ") + e.what());
    }
}

std::future<std::string> GitLabAPI::GetVariable(std::string key) {
    // The future comes from std::async, so its destructor waits for the task; a caller that drops
    // it blocks until the request has ended.
    return std::async(std::launch::async, [key = std::move(key)]() -> std::string {
        LoadConfiguration();
        engine::HttpRequest request(engine::HttpMethod::Get, _apiUrl);
        request.headers.Set("PRIVATE-TOKEN", _token);
        request.timeout = std::chrono::seconds(TimeoutSeconds);
        engine::HttpResponse response = engine::HttpClient::SendBlocking(request);
        try {
            // Without a reply there is no status to judge, so this test comes first. Its exception
            // is not an HttpRequestError and passes the handler below.
            if (response.kind == engine::HttpResultKind::ConnectionError || response.statusCode == 0) {
                throw std::runtime_error("The request did not complete: " + response.error);
            }
            if (response.statusCode < 200 || response.statusCode > 299) {
                throw HttpRequestError("Response status code does not indicate success: " +
                                       std::to_string(response.statusCode));
            }
            auto list = engine::json::Json::parse(response.body);
            if (!list.is_array()) {
                throw std::runtime_error("The reply is not a list of variables");
            }
            // The first entry with the key wins. An absent key gives an empty string, just as a
            // refused request or an empty value does, so the caller cannot tell these apart by the
            // result.
            for (const auto& variable : list) {
                if (variable.is_object() && variable.value("key", std::string()) == key) {
                    return variable.value("value", std::string());
                }
            }
            return {};
        } catch (const HttpRequestError& e) {
            engine::Log::Error(std::string("Request failed: ") + e.what());
            return {};
        }
    });
}

} // namespace marivel

/*
 * Builds two service requests and turns the replies into plain values. Reading goes from the
 * status check to the JSON object to its members, and a failure at any step throws with a message
 * naming the service or the network error.
 */
#include "analytics/ServiceReplies.h"

#include "analytics/JsonText.h"
#include "engine/json/Json.h"

#include <stdexcept>

namespace marivel::analytics {

namespace {

engine::json::Json ReadObject(const engine::HttpResponse& response, const char* what) {
    auto json = engine::json::Parse(response.body);
    // Arrays and bare values are refused here because Member looks names up in an object.
    if (!json || !json->is_object()) {
        throw std::runtime_error(std::string("The ") + what + " reply is not a JSON object");
    }
    return *json;
}

// A missing member throws, but a null one comes back as empty text; callers that need a value must
// test for that.
std::string Member(const engine::json::Json& object, const char* name, const char* what) {
    auto found = object.find(name);
    if (found == object.end()) {
        throw std::runtime_error(std::string("The ") + what + " reply has no \"" + name + "\"");
    }
    return JsonText(*found);
}

} // namespace

engine::HttpRequest ServiceReplies::InstallationRequest(const std::string& baseUrl) {
    engine::HttpRequest request(engine::HttpMethod::Post, baseUrl + "/3.1/install");
    request.headers.Add("Accept", "application/json");
    request.SetRawBody(std::string("{}"), "application/json");
    return request;
}

// The credential goes into the header unchanged, so it must already be in the encoded form that
// Basic authentication expects.
engine::HttpRequest ServiceReplies::GeoRequest(const std::string& baseUrl, const std::string& credential) {
    engine::HttpRequest request(engine::HttpMethod::Get, baseUrl + "/json");
    request.headers.Add("Authorization", "Basic " + credential);
    return request;
}

bool ServiceReplies::IsSuccessStatus(const engine::HttpResponse& response) {
    // Status 0 stands for no reply at all, so it throws instead of returning false, keeping
    // network errors apart from refusals by the service.
    if (response.statusCode == 0) {
        throw std::runtime_error(response.error.empty() ? "no reply" : response.error);
    }
    return response.statusCode >= 200 && response.statusCode <= 299;
}

std::string ServiceReplies::ReadInstallationId(const engine::HttpResponse& response) {
    if (!IsSuccessStatus(response)) {
        throw std::runtime_error("The installation service answered " + std::to_string(response.statusCode));
    }
    std::string id = Member(ReadObject(response, "installation"), "id", "installation");
    // Catches a null id as well as an empty string, since both arrive here as empty text.
    if (id.empty()) {
        throw std::runtime_error("The installation reply holds an empty \"id\"");
    }
    return id;
}

// The status is not looked at here, so call IsSuccessStatus first; an error reply with a JSON body
// would otherwise be read like any other.
GeoValues ServiceReplies::ReadGeo(const engine::HttpResponse& response) {
    auto object = ReadObject(response, "geo");
    return {Member(object, "city", "geo"), Member(object, "region", "geo"),
            Member(object, "country_code", "geo")};
}

} // namespace marivel::analytics

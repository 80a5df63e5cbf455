#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <string>

namespace marivel::analytics {

// The place the geo-IP service gives for the device's address.
struct GeoValues {
    std::string city;
    std::string region;
    std::string country;
};

// The requests to the installation and geo-IP services and the reading of
// their replies. Readers throw std::runtime_error on a reply they cannot use.
class ServiceReplies {
public:
    static engine::HttpRequest InstallationRequest(const std::string& baseUrl);
    static engine::HttpRequest GeoRequest(const std::string& baseUrl, const std::string& credential);

    // True for a reply with a status from 200 to 299; throws on a network error (no reply).
    static bool IsSuccessStatus(const engine::HttpResponse& response);
    // The text of the reply's "id"; an empty id counts as none.
    static std::string ReadInstallationId(const engine::HttpResponse& response);
    // "city", "region" and "country_code" of a successful geo reply.
    static GeoValues ReadGeo(const engine::HttpResponse& response);
};

} // namespace marivel::analytics

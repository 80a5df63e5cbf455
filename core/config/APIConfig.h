#pragma once

#include "engine/json/Fields.h"

#include <string>

namespace marivel {

// The API configuration of one environment. The client id and secret are
// settings of the environment document, never written in code and never
// logged; they are read through ClientId() and ClientSecret().
class APIConfig {
public:
    std::string BaseUrl;         // host suffix after the service name, with its leading "."
    std::string AuthUrl;         // e-mail sign-in URL template
    std::string FacebookAuthUrl; // Facebook token exchange URL template
    std::string AppleAuthUrl;    // Apple token exchange URL template
    std::string RefreshTokenUrl; // token refresh URL

    const std::string& ClientId() const { return clientId; }
    const std::string& ClientSecret() const { return clientSecret; }

    static void Describe(engine::json::Fields<APIConfig>& f) {
        f.Field("BaseUrl", &APIConfig::BaseUrl);
        f.Field("AuthUrl", &APIConfig::AuthUrl);
        f.Field("FacebookAuthUrl", &APIConfig::FacebookAuthUrl);
        f.Field("AppleAuthUrl", &APIConfig::AppleAuthUrl);
        f.Field("RefreshTokenUrl", &APIConfig::RefreshTokenUrl);
        f.Field("clientId", &APIConfig::clientId).NotWritten();
        f.Field("clientSecret", &APIConfig::clientSecret).NotWritten();
    }

private:
    std::string clientId;
    std::string clientSecret;
};

} // namespace marivel

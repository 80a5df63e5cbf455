#pragma once

#include "engine/json/Fields.h"

#include <string>

namespace marivel {

// The API configuration of one environment. The client id and secret are
// settings of the environment document, never written in code and never
// logged; they are read through ClientId() and ClientSecret().
class APIConfig {
public:
    // Scheme and separator of every REST request URL: "https://" unless a document says
    // otherwise (a local test server uses "http://").
    std::string Scheme = "https://";
    std::string BaseUrl;         // host suffix after the service name, with its leading "."
    std::string AuthUrl;         // e-mail sign-in URL template
    std::string FacebookAuthUrl; // Facebook token exchange URL template
    std::string AppleAuthUrl;    // Apple token exchange URL template
    std::string RefreshTokenUrl; // token refresh URL
    std::string Referer;         // the web platform's address sent with a new account

    const std::string& ClientId() const { return clientId; }
    const std::string& ClientSecret() const { return clientSecret; }
    // The five characters the app and the account service mix into the account hashes.
    const std::string& AccountSalt() const { return accountSalt; }

    static void Describe(engine::json::Fields<APIConfig>& f) {
        f.Field("Scheme", &APIConfig::Scheme);
        f.Field("BaseUrl", &APIConfig::BaseUrl);
        f.Field("AuthUrl", &APIConfig::AuthUrl);
        f.Field("FacebookAuthUrl", &APIConfig::FacebookAuthUrl);
        f.Field("AppleAuthUrl", &APIConfig::AppleAuthUrl);
        f.Field("RefreshTokenUrl", &APIConfig::RefreshTokenUrl);
        f.Field("Referer", &APIConfig::Referer);
        f.Field("clientId", &APIConfig::clientId).NotWritten();
        f.Field("clientSecret", &APIConfig::clientSecret).NotWritten();
        f.Field("accountSalt", &APIConfig::accountSalt).NotWritten();
    }

private:
    std::string clientId;
    std::string clientSecret;
    std::string accountSalt;
};

} // namespace marivel

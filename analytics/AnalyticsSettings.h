#pragma once

#include <string>

namespace marivel::analytics {

// The configuration values the aggregator uses. Never logged: the geo
// credential is a secret.
struct AnalyticsSettings {
    std::string collectionUrl;   // scheme and host; the upload goes to "/4.0/events"
    std::string installationUrl; // scheme and host; "/3.1/install"
    std::string geoUrl;          // scheme and host; "/json"
    std::string geoCredential;   // base64 text sent with the "Basic" scheme
    std::string clientId;
    std::string androidAppId;
    std::string appVersion;

    // From the environment document, with the build's version.
    static AnalyticsSettings FromEnvironment();
};

} // namespace marivel::analytics

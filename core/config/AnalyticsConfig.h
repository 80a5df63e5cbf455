#pragma once

#include "engine/json/Fields.h"

#include <string>

namespace marivel {

// Where analytics goes and how this app names itself to those services. The
// geo service's credential is a setting of the environment document, never
// written back and never logged; it is read through GeoCredential().
class AnalyticsConfig {
public:
    std::string CollectionUrl;   // the analytics collection service, scheme and host
    std::string InstallationUrl; // the installation service, scheme and host
    std::string GeoUrl;          // the geo-IP service, scheme and host
    std::string clientId;        // 32 lower-case hexadecimal digits issued by the collection service
    std::string androidAppId;    // the application identifier the app reports on every platform

    const std::string& GeoCredential() const { return geoCredential; }

    static void Describe(engine::json::Fields<AnalyticsConfig>& f) {
        f.Field("CollectionUrl", &AnalyticsConfig::CollectionUrl);
        f.Field("InstallationUrl", &AnalyticsConfig::InstallationUrl);
        f.Field("GeoUrl", &AnalyticsConfig::GeoUrl);
        f.Field("clientId", &AnalyticsConfig::clientId);
        f.Field("androidAppId", &AnalyticsConfig::androidAppId);
        f.Field("geoCredential", &AnalyticsConfig::geoCredential).NotWritten();
    }

private:
    std::string geoCredential;
};

} // namespace marivel

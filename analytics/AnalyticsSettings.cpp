/*
 * Copies the analytics section of the environment configuration into a settings value of its own,
 * so later use does not go back to the configuration; only the app version comes from the build
 * instead.
 */
#include "analytics/AnalyticsSettings.h"

#include "core/config/EnvironmentConfig.h"

namespace marivel::analytics {

AnalyticsSettings AnalyticsSettings::FromEnvironment() {
    const auto& config = EnvironmentConfig::GetEnvironmentHolder().analytics;
    AnalyticsSettings s;
    s.collectionUrl = config.CollectionUrl;
    s.installationUrl = config.InstallationUrl;
    s.geoUrl = config.GeoUrl;
    s.geoCredential = config.GeoCredential();
    s.clientId = config.clientId;
    s.androidAppId = config.androidAppId;
    s.appVersion = MARIVEL_APP_VERSION;
    return s;
}

} // namespace marivel::analytics

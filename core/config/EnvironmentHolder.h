#pragma once

#include "core/config/APIConfig.h"
#include "core/config/AnalyticsConfig.h"
#include "core/config/AttributionConfig.h"
#include "core/config/ExternalLinksConfig.h"
#include "engine/json/EnumNames.h"

#include <string>

namespace marivel {

enum class EnvironmentTypes { Staging = 0, Production = 1 };

constexpr auto EnumNames(EnvironmentTypes) {
    using enum EnvironmentTypes;
    return engine::json::MakeEnumNames<EnvironmentTypes>({{Staging, "Staging"}, {Production, "Production"}});
}

// The built-in environment document "APIEnvironmentHolder": which environment
// this build talks to, and the API configuration of each. The catalog address
// of the desktop build is a setting of the same document.
class EnvironmentHolder {
public:
    EnvironmentTypes environmentType = EnvironmentTypes::Staging;
    APIConfig stagingConfig;
    APIConfig productionConfig;
    // Where the content catalog is on the desktop: a path relative to the
    // installed content folder, a file path or an http(s) address.
    std::string contentCatalog;
    // The platform this desktop build presents itself as ("Android" or "iOS").
    std::string platform = "Android";
    // The analytics services and identifiers (the same for both environments).
    AnalyticsConfig analytics;
    // The attribution service's settings (the same for both environments).
    AttributionConfig attribution;
    // The targets of the links that leave the app.
    ExternalLinksConfig links;

    EnvironmentTypes EnvironmentType() const { return environmentType; }
    // "production" or "staging" in any case; any other text does nothing.
    void SetEnvironment(const std::string& environmentName);
    void SetEnvironment(EnvironmentTypes environment);
    // The selected configuration; null (and an error log) for an unknown type.
    const APIConfig* GetApiConfig() const;

    static void Describe(engine::json::Fields<EnvironmentHolder>& f) {
        f.Field("environmentType", &EnvironmentHolder::environmentType);
        f.Field("stagingConfig", &EnvironmentHolder::stagingConfig);
        f.Field("productionConfig", &EnvironmentHolder::productionConfig);
        f.Field("contentCatalog", &EnvironmentHolder::contentCatalog);
        f.Field("platform", &EnvironmentHolder::platform);
        f.Field("analytics", &EnvironmentHolder::analytics);
        f.Field("attribution", &EnvironmentHolder::attribution);
        f.Field("links", &EnvironmentHolder::links);
    }
};

} // namespace marivel

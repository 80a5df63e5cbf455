#pragma once

#include "engine/json/Fields.h"

#include <string>

namespace marivel {

// The attribution service's build settings. The developer key is a secret: it is read
// through DevKey(), never written back and never logged.
class AttributionConfig {
public:
    std::string appStoreAppId; // the numeric app-store application id (used on iOS)

    const std::string& DevKey() const { return devKey; }

    static void Describe(engine::json::Fields<AttributionConfig>& f) {
        f.Field("appStoreAppId", &AttributionConfig::appStoreAppId);
        f.Field("devKey", &AttributionConfig::devKey).NotWritten();
    }

private:
    std::string devKey;
};

} // namespace marivel

#pragma once

#include "analytics/AnalyticsSettings.h"
#include "analytics/ContextSources.h"
#include "analytics/PersistentDeviceContext.h"
#include "halvern.ember.tallywick.api.model.AnalyticsContext.pb.h"

namespace marivel::analytics {

// Builds the live analytics context once per run and brings its changing
// parts up to date before each stored event. The caller holds the lock.
class ContextUpdater {
public:
    using Context = halvern::ember::tallywick::api::model::AnalyticsContext;

    // App, client, a new session id, version, the device and an empty geo.
    static Context Build(const AnalyticsSettings& settings, const PersistentDeviceContext& pdc);
    // Locale, time zone, network and user, in that order. An error stops the
    // update where it happened (the earlier steps stay) and is logged as a warning.
    static void Update(Context& context, const ContextSources& sources);
    // A random version-4 UUID in its 36-character lower-case text form.
    static std::string NewSessionId();
};

} // namespace marivel::analytics

#pragma once

#include "halvern.ember.tallywick.api.model.AnalyticsDevice.pb.h"

#include <string>

namespace marivel::analytics {

// The build properties the device context is made from.
struct DeviceProperties {
    std::string model;
    std::string manufacturer;
    int sdkInt = 0;
    std::string release;
    std::string deviceKind = "Unknown"; // "Handheld", "Console", "Desktop" or "Unknown"

    // This desktop's properties: the machine type as model, the system name as
    // manufacturer, its release text, API level 0, kind "Desktop".
    static DeviceProperties Desktop();
};

// The device part of the analytics context, made once per run at late start-up.
class PersistentDeviceContext {
public:
    explicit PersistentDeviceContext(const DeviceProperties& properties = DeviceProperties::Desktop());

    halvern::ember::tallywick::api::model::AnalyticsDevice deviceContext;
};

} // namespace marivel::analytics

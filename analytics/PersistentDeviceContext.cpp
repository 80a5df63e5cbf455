/*
 * Fills the device message from a set of properties, by default those that uname reports for the
 * running machine, while platform and type are fixed to Android whatever the properties say.
 */
#include "analytics/PersistentDeviceContext.h"

#include <sys/utsname.h>

namespace marivel::analytics {

DeviceProperties DeviceProperties::Desktop() {
    DeviceProperties p;
    utsname name{};
    // If the call fails, the three texts stay empty and only the kind is set.
    if (uname(&name) == 0) {
        p.model = name.machine;
        p.manufacturer = name.sysname;
        p.release = name.release;
    }
    p.deviceKind = "Desktop";
    return p;
}

PersistentDeviceContext::PersistentDeviceContext(const DeviceProperties& properties) {
    deviceContext.set_platform("Android");
    deviceContext.set_type(halvern::ember::tallywick::api::model::ANDROID);
    deviceContext.set_model(properties.model);
    deviceContext.set_manufacturer(properties.manufacturer);
    // Desktop leaves sdkInt at 0, which gives "Android;0".
    deviceContext.set_system_name("Android;" + std::to_string(properties.sdkInt));
    deviceContext.set_version(properties.release);
    deviceContext.set_product(properties.deviceKind);
}

} // namespace marivel::analytics

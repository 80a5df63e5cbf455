/*
 * Turns each attribution call into one information line in the log and keeps no state, so no call
 * depends on an earlier one. The methods build their text from the arguments and pass it to one
 * helper, which adds the "[Attribution]" tag.
 */
#include "core/platform/DesktopAttributionSdk.h"

#include "engine/core/Log.h"

namespace marivel {

namespace {
void Note(const std::string& call) {
    engine::Log::Info("[Attribution] " + call);
}
const char* Flag(bool value) {
    return value ? "true" : "false";
}
} // namespace

void DesktopAttributionSdk::setIsDebug(bool debug) {
    Note(std::string("setIsDebug ") + Flag(debug));
}

// The app id and the listener are unnamed because nothing here reads them. The listener is not
// stored, so this class puts no demand on how long it lives.
void DesktopAttributionSdk::initSDK(const std::string& devKey, const std::string&, ConversionDataListener*) {
    // Only whether a key is configured is worth knowing; the key and the app id stay out of the log.
    Note(std::string("initSDK with ") +
         (devKey.empty() ? "no developer key" : "the configured developer key"));
}

void DesktopAttributionSdk::disableSKAdNetwork(bool disabled) {
    Note(std::string("disableSKAdNetwork ") + Flag(disabled));
}

void DesktopAttributionSdk::setCollectIMEI(bool collect) {
    Note(std::string("setCollectIMEI ") + Flag(collect));
}

void DesktopAttributionSdk::setCollectAndroidID(bool collect) {
    Note(std::string("setCollectAndroidID ") + Flag(collect));
}

void DesktopAttributionSdk::disableAdvertisingIdentifiers(bool disabled) {
    Note(std::string("disableAdvertisingIdentifiers ") + Flag(disabled));
}

void DesktopAttributionSdk::startSDK() {
    Note("startSDK");
}

// An event "open" with the single value a=1 becomes "[Attribution] sendEvent open a=1"; without
// values only the event name follows. Pairs appear in the iteration order of `values`.
void DesktopAttributionSdk::sendEvent(const std::string& eventName, const AttributionValues& values) {
    std::string line = "sendEvent " + eventName;
    for (const auto& [name, value] : values) {
        line += " " + name + "=" + value;
    }
    Note(line);
}

} // namespace marivel

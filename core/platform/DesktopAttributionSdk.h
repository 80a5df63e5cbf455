#pragma once

#include "core/platform/AttributionSdk.h"

namespace marivel {

// The desktop has no attribution service: every call is written to the log, with the
// event parameters but never the developer key. No callback is ever raised.
class DesktopAttributionSdk : public AttributionSdk {
public:
    void setIsDebug(bool debug) override;
    void initSDK(const std::string& devKey, const std::string& appId,
                 ConversionDataListener* listener) override;
    void disableSKAdNetwork(bool disabled) override;
    void setCollectIMEI(bool collect) override;
    void setCollectAndroidID(bool collect) override;
    void disableAdvertisingIdentifiers(bool disabled) override;
    void startSDK() override;
    void sendEvent(const std::string& eventName, const AttributionValues& values) override;
};

} // namespace marivel

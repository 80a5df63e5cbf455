#pragma once

#include <string>
#include <utility>
#include <vector>

namespace marivel {

// Receives the attribution service's conversion and app-open callbacks.
class ConversionDataListener {
public:
    virtual ~ConversionDataListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// Event parameters in insertion order: name to text value.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// The attribution service: the calls the app makes, in the order it makes them.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void setIsDebug(bool debug) = 0;
    // The developer key is a secret: implementations never write it anywhere.
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         ConversionDataListener* listener) = 0;
    virtual void disableSKAdNetwork(bool disabled) = 0;
    virtual void setCollectIMEI(bool collect) = 0;
    virtual void setCollectAndroidID(bool collect) = 0;
    virtual void disableAdvertisingIdentifiers(bool disabled) = 0;
    virtual void startSDK() = 0;
    virtual void sendEvent(const std::string& eventName, const AttributionValues& values) = 0;
};

} // namespace marivel

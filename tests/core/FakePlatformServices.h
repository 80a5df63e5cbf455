/*
 * Stands in for the platform's attribution, push, cloud and browser interfaces so that tests run
 * without the real SDKs. Calls are kept in public vectors, fields and a counter that a test reads
 * afterwards, while the answers are fixed or come from fields the test sets beforehand. Nothing
 * here locks, so a test that uses a fake from several threads has to order the accesses itself.
 */
#pragma once

#include "core/platform/AttributionSdk.h"
#include "core/platform/CloudServicesSdk.h"
#include "core/platform/PushNotificationSdk.h"
#include "core/platform/SystemBrowser.h"

#include <future>
#include <string>
#include <vector>

namespace testing_support {

// Records every attribution call as one line; events as "name(k=v, ...)".
class FakeAttributionSdk : public marivel::AttributionSdk {
public:
    // Different kinds of call share this one list, so a test can check their order, for instance
    // that a setting was recorded before "startSDK".
    std::vector<std::string> calls;
    std::string devKey, appId;
    // Not owned, and null until initSDK is called. A test can use it to deliver conversion data
    // itself, as long as the listener is still alive.
    marivel::ConversionDataListener* listener = nullptr;

    void setIsDebug(bool d) override { calls.push_back(std::string("setIsDebug ") + (d ? "true" : "false")); }
    void initSDK(const std::string& key, const std::string& id, marivel::ConversionDataListener* l) override {
        devKey = key;
        appId = id;
        listener = l;
        // Only the name goes into the list; the key and the id are compared through their own
        // fields.
        calls.push_back("initSDK");
    }
    void disableSKAdNetwork(bool d) override {
        calls.push_back(std::string("disableSKAdNetwork ") + (d ? "true" : "false"));
    }
    void setCollectIMEI(bool c) override {
        calls.push_back(std::string("setCollectIMEI ") + (c ? "true" : "false"));
    }
    void setCollectAndroidID(bool c) override {
        calls.push_back(std::string("setCollectAndroidID ") + (c ? "true" : "false"));
    }
    void disableAdvertisingIdentifiers(bool d) override {
        calls.push_back(std::string("disableAdvertisingIdentifiers ") + (d ? "true" : "false"));
    }
    void startSDK() override { calls.push_back("startSDK"); }
    void sendEvent(const std::string& name, const marivel::AttributionValues& values) override {
        calls.push_back(Event(name, values));
    }
    // Static, so a test can build the line it expects without an instance. The pairs (a, 1) and
    // (b, 2) under "buy" give "buy(a=1, b=2)", and no values give "buy()".
    static std::string Event(const std::string& name, const marivel::AttributionValues& values) {
        std::string line = name + "(";
        for (size_t i = 0; i < values.size(); ++i) {
            line += (i ? ", " : "") + values[i].first + "=" + values[i].second;
        }
        return line + ")";
    }
};

class FakePushSdk : public marivel::PushNotificationSdk {
public:
    // Stays as the test sets it: a recorded request does not grant anything, and the check ignores
    // which permission is asked about.
    bool granted = false;
    std::vector<std::string> requests;
    bool HasUserAuthorizedPermission(const std::string&) override { return granted; }
    void RequestUserPermission(const std::string& permission) override { requests.push_back(permission); }
};

// The test decides when and how the dependency check ends.
class FakeCloudSdk : public marivel::CloudServicesSdk {
public:
    int checks = 0;
    std::promise<marivel::DependencyStatus> result;
    std::future<marivel::DependencyStatus> CheckAndFixDependenciesAsync() override {
        ++checks;
        // A promise hands out its future only once, so each check needs a new one. The test must
        // therefore set its value after the call, since one set earlier is dropped here, and an
        // earlier check still waiting ends with a broken promise error.
        result = {};
        return result.get_future();
    }
    marivel::CloudServicesApp DefaultInstance() override { return {"fake-app"}; }
};

class FakeBrowser : public marivel::SystemBrowser {
public:
    std::vector<std::string> opened;
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

} // namespace testing_support

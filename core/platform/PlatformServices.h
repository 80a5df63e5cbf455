#pragma once

#include "core/platform/AppleSignInSdk.h"
#include "core/platform/AttributionSdk.h"
#include "core/platform/CloudServicesSdk.h"
#include "core/platform/FacebookSdk.h"
#include "core/platform/NetworkReachability.h"
#include "core/platform/PushNotificationSdk.h"
#include "core/platform/SystemBrowser.h"

#include <functional>
#include <memory>

namespace marivel {

// The platform services in use: the desktop implementations unless a test installs fakes.
class PlatformServices {
public:
    static AttributionSdk& Attribution();
    static PushNotificationSdk& Push();
    static CloudServicesSdk& Cloud();
    static SystemBrowser& Browser();
    static FacebookSdk& Facebook();
    static AppleSignInSdk& AppleSignIn();

    static void UseAttribution(std::shared_ptr<AttributionSdk> sdk);
    static void UsePush(std::shared_ptr<PushNotificationSdk> sdk);
    static void UseCloud(std::shared_ptr<CloudServicesSdk> sdk);
    static void UseBrowser(std::shared_ptr<SystemBrowser> browser);
    static void UseFacebook(std::shared_ptr<FacebookSdk> sdk);
    static void UseAppleSignIn(std::shared_ptr<AppleSignInSdk> sdk);
    // The network's reachability, asked each time. The desktop has no reachability service and
    // counts as on a local network; tests install their own answer.
    static NetworkReachability Reachability();
    static void UseReachability(std::function<NetworkReachability()> reachability);
    // Back to the desktop implementations.
    static void Reset();
};

} // namespace marivel

/*
 * Holds one process-wide slot for each service and hands out references to what the slots contain.
 * A service getter fills an empty slot with the desktop implementation and keeps it there; a Use
 * function replaces the content. A replacement must be installed before the code that should see
 * it fetches its reference.
 */
#include "core/platform/PlatformServices.h"

#include "core/platform/DesktopAppleSignInSdk.h"
#include "core/platform/DesktopAttributionSdk.h"
#include "core/platform/DesktopCloudServicesSdk.h"
#include "core/platform/DesktopFacebookSdk.h"
#include "core/platform/DesktopPushNotificationSdk.h"
#include "core/platform/XdgOpenBrowser.h"

namespace marivel {

namespace {
// An empty member means that nothing was installed or created yet, so a default-constructed struct
// is the complete starting state.
struct Services {
    std::shared_ptr<AttributionSdk> attribution;
    std::shared_ptr<PushNotificationSdk> push;
    std::shared_ptr<CloudServicesSdk> cloud;
    std::shared_ptr<SystemBrowser> browser;
    std::shared_ptr<FacebookSdk> facebook;
    std::shared_ptr<AppleSignInSdk> apple;
    std::function<NetworkReachability()> reachability;
};
// A function-local static is built on the first call, so the slots are ready even if another file
// asks during static initialisation.
Services& Current() {
    static Services services;
    return services;
}
// T is deduced from the slot, so callers name only the desktop class, which must derive from T and
// need no constructor arguments. The slot owns the object: the reference ends with a replacement
// unless another shared_ptr still holds it.
template <class Desktop, class T> T& OrDesktop(std::shared_ptr<T>& slot) {
    if (!slot) {
        slot = std::make_shared<Desktop>();
    }
    return *slot;
}
} // namespace

AttributionSdk& PlatformServices::Attribution() {
    return OrDesktop<DesktopAttributionSdk>(Current().attribution);
}
PushNotificationSdk& PlatformServices::Push() {
    return OrDesktop<DesktopPushNotificationSdk>(Current().push);
}
CloudServicesSdk& PlatformServices::Cloud() {
    return OrDesktop<DesktopCloudServicesSdk>(Current().cloud);
}
SystemBrowser& PlatformServices::Browser() {
    return OrDesktop<XdgOpenBrowser>(Current().browser);
}

FacebookSdk& PlatformServices::Facebook() {
    return OrDesktop<DesktopFacebookSdk>(Current().facebook);
}
AppleSignInSdk& PlatformServices::AppleSignIn() {
    return OrDesktop<DesktopAppleSignInSdk>(Current().apple);
}

// Passing null empties the slot, so the next getter call creates a new desktop object. The other
// setters that take a shared_ptr behave the same way.
void PlatformServices::UseAttribution(std::shared_ptr<AttributionSdk> sdk) {
    Current().attribution = std::move(sdk);
}
void PlatformServices::UsePush(std::shared_ptr<PushNotificationSdk> sdk) {
    Current().push = std::move(sdk);
}
void PlatformServices::UseCloud(std::shared_ptr<CloudServicesSdk> sdk) {
    Current().cloud = std::move(sdk);
}
void PlatformServices::UseBrowser(std::shared_ptr<SystemBrowser> browser) {
    Current().browser = std::move(browser);
}
void PlatformServices::UseFacebook(std::shared_ptr<FacebookSdk> sdk) {
    Current().facebook = std::move(sdk);
}
void PlatformServices::UseAppleSignIn(std::shared_ptr<AppleSignInSdk> sdk) {
    Current().apple = std::move(sdk);
}
// Unlike the service slots, an empty function is not filled in: the default answer is given and
// the slot stays empty.
NetworkReachability PlatformServices::Reachability() {
    auto& reachability = Current().reachability;
    return reachability ? reachability() : NetworkReachability::ViaLocalAreaNetwork;
}
void PlatformServices::UseReachability(std::function<NetworkReachability()> reachability) {
    Current().reachability = std::move(reachability);
}
// Assigning a fresh struct empties the service slots and the reachability function together, so a
// newly added member is reset without a change here.
void PlatformServices::Reset() {
    Current() = Services{};
}

} // namespace marivel

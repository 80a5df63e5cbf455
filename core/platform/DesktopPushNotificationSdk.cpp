/*
 * Counts any permission as granted without looking at its name, so callers that check first never
 * reach the logged request.
 */
#include "core/platform/DesktopPushNotificationSdk.h"

#include "engine/core/Log.h"

namespace marivel {

bool DesktopPushNotificationSdk::HasUserAuthorizedPermission(const std::string&) {
    return true;
}

void DesktopPushNotificationSdk::RequestUserPermission(const std::string& permission) {
    engine::Log::Info("[Push] permission requested: " + permission);
}

} // namespace marivel

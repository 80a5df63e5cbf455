#pragma once

#include "core/platform/PushNotificationSdk.h"

namespace marivel {

// Desktop sessions need no runtime permission to show notifications, so every
// permission counts as granted; a request is only written to the log.
class DesktopPushNotificationSdk : public PushNotificationSdk {
public:
    bool HasUserAuthorizedPermission(const std::string& permission) override;
    void RequestUserPermission(const std::string& permission) override;
};

} // namespace marivel

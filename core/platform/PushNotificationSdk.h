#pragma once

#include <string>

namespace marivel {

// The system's runtime permissions as far as push notifications need them.
class PushNotificationSdk {
public:
    virtual ~PushNotificationSdk() = default;
    virtual bool HasUserAuthorizedPermission(const std::string& permission) = 0;
    // Asks the user; the answer arrives later and is not read by the app.
    virtual void RequestUserPermission(const std::string& permission) = 0;
};

} // namespace marivel

#pragma once

#include "core/startup/IScheduledStartup.h"
#include "engine/core/Component.h"

#include <string>

namespace marivel {

// Asks for the notification permission in the first start-up pass and logs the push
// callbacks; nothing else happens on a push.
class PushNotificationManager : public engine::Component, public IScheduledStartup {
public:
    static constexpr const char* NotificationPermission = "android.permission.POST_NOTIFICATIONS";

    // Requests the permission when it is not granted; the answer is not awaited or read.
    void ExecuteInit(void*) override;
    void ExecuteLateInit(void*) override {}

    static void PushNotificationReceivedHandler(const std::string& message);
    static void PushNotificationOpenedHandler(const std::string& message);
    static void PushNotificationDeletedHandler(const std::string& message);
    static void PushNotificationReceivedRuntimeCallback(const std::string& message);

    // The text form of the push service's notification record built from a message.
    static std::string NotificationRecord(const std::string& message);
    std::string TypeName() const override { return "PushNotificationManager"; }

protected:
    void Awake() override;
};

} // namespace marivel

/*
 * Registers itself as a start-up step when the component wakes, asks for the notification
 * permission in that step, and turns push callbacks into log lines. The permission goes through
 * whichever push service is installed at that moment. The callback handlers are static and read no
 * component state, so they work without an instance.
 */
#include "core/platform/PushNotificationManager.h"

#include "core/GameManager.h"
#include "core/platform/PlatformServices.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace marivel {

// Start-up receives a bare `this`, so the component must still exist when its pass runs.
void PushNotificationManager::Awake() {
    GameManager::RegisterStartup("PushNotificationManager", this);
}

void PushNotificationManager::ExecuteInit(void*) {
    PushNotificationSdk& push = PlatformServices::Push();
    if (!push.HasUserAuthorizedPermission(NotificationPermission)) {
        push.RequestUserPermission(NotificationPermission);
    }
}

// The inner pair begins with a string, which makes the library build an object: the message hi
// gives {"message":"hi"}. Quotes and control characters are escaped, and text that is not valid
// UTF-8 makes dump() throw.
std::string PushNotificationManager::NotificationRecord(const std::string& message) {
    return nlohmann::json{{"message", message}}.dump();
}

// The raw message is logged first, so it is on record even if building the JSON text throws.
void PushNotificationManager::PushNotificationReceivedHandler(const std::string& message) {
    engine::Log::Info("PushNotificationReceivedCallback message: " + message);
    engine::Log::Info("Push Notification received: " + NotificationRecord(message));
}

void PushNotificationManager::PushNotificationOpenedHandler(const std::string& message) {
    engine::Log::Info("PushNotificationOpenedCallback message: " + message);
    engine::Log::Info("Push Notification opened: " + NotificationRecord(message));
}

void PushNotificationManager::PushNotificationDeletedHandler(const std::string& message) {
    engine::Log::Info("PushNotificationDeletedCallback message: " + message);
    engine::Log::Info("Push Notification dismissed: " + NotificationRecord(message));
}

// The second line has the same wording as in PushNotificationReceivedHandler; only the first tells
// the two callbacks apart.
void PushNotificationManager::PushNotificationReceivedRuntimeCallback(const std::string& message) {
    engine::Log::Info("Runtime push received callback called " + message);
    engine::Log::Info("Push Notification received: " + NotificationRecord(message));
}

} // namespace marivel

/*
 * Ends SDK initialisation and picture requests inside the call itself, while a login only logs and
 * shows a notice.
 */
#include "core/platform/DesktopFacebookSdk.h"

#include "core/WindowManager.h"
#include "engine/core/Log.h"

namespace marivel {

void DesktopFacebookSdk::Init(std::function<void()> onInit, std::function<void(bool)>) {
    // Calling an empty std::function would throw. The callback runs before Init returns, so
    // whatever it uses must be ready beforehand.
    if (onInit) {
        onInit(); // ended at once, not initialised
    }
}

void DesktopFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>&,
                                                  std::function<void(const FacebookLoginResult&)>) {
    engine::Log::Info("[FB] Facebook sign-in is not available on this computer");
    WindowManager::CreateNoticeWindow(UnavailableKey);
}

// Only `error` is filled and `picture` stays empty. The result is a local, so the callback must
// copy what it wants to keep.
void DesktopFacebookSdk::GetPicture(std::function<void(const FacebookPictureResult&)> done) {
    if (done) {
        FacebookPictureResult result;
        result.error = "Facebook is not available on this computer";
        done(result);
    }
}

} // namespace marivel

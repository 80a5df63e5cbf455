#pragma once

#include "core/platform/FacebookSdk.h"

namespace marivel {

// This computer has no Facebook Login: the SDK never initialises and holds no login; a login
// logs "[FB] Facebook sign-in is not available on this computer" and opens one notice saying so
// ("app/facebook_signin_unavailable"), and never completes, so the window that asked stays open.
class DesktopFacebookSdk : public FacebookSdk {
public:
    static constexpr const char* UnavailableKey = "app/facebook_signin_unavailable";

    bool IsInitialized() const override { return false; }
    void Init(std::function<void()> onInit, std::function<void(bool)> onHideUnity = {}) override;
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    std::optional<std::string> CurrentAccessToken() const override { return std::nullopt; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const FacebookLoginResult&)> done) override;
    void LogOut() override {}
    void GetPicture(std::function<void(const FacebookPictureResult&)> done) override;
    std::string AppId() const override { return {}; }
    std::string EditorWarning() const override { return {}; }
};

} // namespace marivel

#pragma once

#include "core/platform/FacebookSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace marivel {

// Signs a parent in with Facebook Login: logs in through the SDK with read permissions,
// exchanges the Facebook access token for the app's account token, restores the kids from the
// server and shows the profile window. A component of the "GlobalAssets" object, so one manager
// lives for the whole run; a later one destroys itself (it still activates the SDK). Neither the
// SDK's client token nor an access token is ever logged; the app id may be.
class FacebookManager : public engine::Component {
public:
    // The first manager created (null when none or destroyed).
    static FacebookManager* Instance();
    static inline engine::Event<> LoggedOut;
    static inline engine::Event<std::shared_ptr<engine::Sprite>> UserProfileImageRecieved;

    bool logDebug = false;
    std::shared_ptr<engine::Sprite> userProfileImage;
    std::vector<std::string> permissions{"public_profile"};

    // Starts a Facebook login (the sign-in method window's Facebook button). With a login still
    // in the SDK: while no account is signed in (an earlier exchange failed) the exchange runs
    // again with the SDK's token; while one is, nothing happens.
    void LogIn();
    // Ends the SDK's login (the account's sign-out calls it) and raises LoggedOut.
    void LogOut();
    void GetUserProfileImage();

    std::string TypeName() const override { return "FacebookManager"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitializeFacebook();
    void InitCallback();
    void LogInCallback(const FacebookLoginResult& result);
    // Closes the method windows, shows the loading window and exchanges the token.
    void ExchangeToken(const std::string& accessToken);
    void StartLogFilter();
    void StopLogFilter();

    int logFilter_ = 0;
    bool initCallbackRan_ = false;
};

} // namespace marivel

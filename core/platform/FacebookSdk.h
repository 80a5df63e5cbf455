#pragma once

#include "engine/render/Picture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

// The outcome of a Facebook login: an error text, or (without one) the logged-in user with the
// access token and the granted permissions; neither means the parent cancelled.
struct FacebookLoginResult {
    std::optional<std::string> error;
    bool loggedIn = false;
    std::string accessToken;
    std::string userId;
    std::vector<std::string> grantedPermissions;
};

// The outcome of a Graph request for a picture.
struct FacebookPictureResult {
    std::optional<std::string> error;
    std::optional<engine::Picture> picture;
};

// Facebook Login as the app uses it. Completions arrive on the main thread.
class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Initialises the SDK; `onInit` runs when that has ended (look at IsInitialized), and
    // `onHideUnity` whenever the app is shown (true) or hidden (false) by the SDK's own screens.
    virtual void Init(std::function<void()> onInit, std::function<void(bool)> onHideUnity = {}) = 0;
    // The app-activation event.
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    // The access token of the current login, when there is one.
    virtual std::optional<std::string> CurrentAccessToken() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const FacebookLoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    // GET "/me/picture" of the logged-in user.
    virtual void GetPicture(std::function<void(const FacebookPictureResult&)> done) = 0;
    // The Facebook app id (SDK configuration; it may be logged, the client token never is).
    virtual std::string AppId() const = 0;
    // The SDK's warning about running inside the engine's editor, which the app's log filter
    // drops; empty where the SDK never writes one.
    virtual std::string EditorWarning() const = 0;
};

} // namespace marivel

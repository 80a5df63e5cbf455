#pragma once

#include "core/platform/FacebookSdk.h"
#include "engine/core/Component.h"

#include <string>

namespace marivel {

// The test scene's Facebook check: starts (or activates) the SDK when the scene starts and logs
// in with "public_profile" and "email" when its button is pressed. It keeps the access token it
// got, and never logs it.
class FacebookAPITest : public engine::Component {
public:
    void Login();
    // The SDK shows (true) or hides (false) the app: the game time runs only while shown.
    void OnHideApp(bool isGameShown);

    const std::string& accessToken() const { return _accessToken; }
    std::string TypeName() const override { return "FacebookAPITest"; }

protected:
    void Start() override;

private:
    std::string _accessToken;
};

} // namespace marivel

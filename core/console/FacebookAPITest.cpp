/*
 * Starts or activates the Facebook SDK with the scene, pauses game time while the app is hidden,
 * and keeps the access token of a successful login. The SDK answers through callbacks, and those
 * that need this component hold a Ref to it and do nothing once it is gone.
 */
#include "core/console/FacebookAPITest.h"

#include "core/platform/PlatformServices.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace marivel {

void FacebookAPITest::Start() {
    FacebookSdk& sdk = PlatformServices::Facebook();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    engine::Ref<FacebookAPITest> self(this);
    sdk.Init(
        [] {
            // This callback captures nothing and fetches the SDK again, so activation does not
            // depend on the component still existing. Being called does not by itself mean
            // success, hence the second check.
            FacebookSdk& initialised = PlatformServices::Facebook();
            if (initialised.IsInitialized()) {
                initialised.ActivateApp();
            } else {
                engine::Log::Error("Failed to initialize Facebook SDK");
            }
        },
        [self](bool isGameShown) {
            if (FacebookAPITest* test = self.Get()) {
                test->OnHideApp(isGameShown);
            }
        });
}

void FacebookAPITest::OnHideApp(bool isGameShown) {
    // A scale of 0 stops scaled game time; code that reads unscaledTime keeps running.
    engine::Time::setTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FacebookAPITest::Login() {
    engine::Ref<FacebookAPITest> self(this);
    PlatformServices::Facebook().LogInWithReadPermissions({"public_profile", "email"},
                                                          [self](const FacebookLoginResult& result) {
                                                              FacebookAPITest* test = self.Get();
                                                              if (!test) {
                                                                  return;
                                                              }
                                                              // Every result without a login is logged as
                                                              // cancelled, and a token from an earlier login stays
                                                              // in place.
                                                              if (!result.loggedIn) {
                                                                  engine::Log::Error("Login cancelled");
                                                                  return;
                                                              }
                                                              test->_accessToken = result.accessToken;
                                                              engine::Log::Info("Facebook login successful.");
                                                          });
}

} // namespace marivel

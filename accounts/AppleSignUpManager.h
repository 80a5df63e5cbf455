#pragma once

#include "core/Singleton.h"
#include "core/platform/AppleSignInSdk.h"
#include "core/startup/IScheduledStartup.h"

#include <memory>
#include <optional>
#include <string>

namespace marivel {

// Sign in with Apple: sets up the platform's Apple sign-in in the second start-up pass where the
// platform has it, tries a quick login with a credential the device holds and falls back to a
// full login asking for name and e-mail, then exchanges the identity token for the app's account
// token, restores the kids and shows the profile window. A revoked credential signs the account
// out, once a login of this run gave one. An object of the first scene that lives for the run;
// it joins the start-up list under "AppleSignUpManager" when first enabled.
class AppleSignUpManager : public SingletonPersistent<AppleSignUpManager>, public IScheduledStartup {
public:
    void ExecuteInit(void*) override {}
    void ExecuteLateInit(void*) override { Initialize(); }

    void Initialize();
    // The entry point of a sign-in.
    void AppleQuickLogin();
    // The full login, when the quick one fails.
    void LoginToApple();
    // The credentials-revoked handler.
    void RevokeKeyAccess();

    bool HasAuthManager() const { return _appleAuthManager != nullptr; }
    std::string TypeName() const override { return "AppleSignUpManager"; }

protected:
    void Start() override;
    void Update() override;

private:
    void StartTokenRoutine(bool onGlobalHost);

    std::unique_ptr<AppleAuthManager> _appleAuthManager;
    std::optional<AppleCredential> _appleIDCredential;
};

} // namespace marivel

/*
 * Runs an Apple sign-in from the device's credential to the app's account session. Initialize must
 * have made the platform manager before a login can do anything; until then both login methods log
 * a line and return. A quick login that reports an error leads to the full login, and either
 * success stores the credential, shows the spinner and starts TokenRoutine. That routine checks
 * the token's text and leaves the exchange's outcome to FinishPlatformSignIn.
 */
#include "accounts/AppleSignUpManager.h"

#include "accounts/ISignInWindows.h"
#include "accounts/PlatformSignIn.h"
#include "accounts/UserDataManager.h"
#include "accounts/api/ApiManager.h"
#include "core/GameManager.h"
#include "core/GlobalCoroutine.h"
#include "core/WindowManager.h"
#include "core/platform/PlatformServices.h"
#include "engine/core/Log.h"

namespace marivel {

namespace {

// Waits a frame, then exchanges the credential's identity token.
engine::Routine<> TokenRoutine(AppleCredential credential) {
    // The credential was taken by value, so the coroutine keeps its own copy across this wait even
    // if the manager's stored one is replaced.
    co_await engine::NextFrame{};
    std::optional<std::string> appleToken = Utf8Token(credential.identityToken);
    // Utf8Token accepts zero bytes as valid text, so emptiness needs its own test before a request
    // is made.
    if (!appleToken || appleToken->empty()) {
        engine::Log::Error("[Apple] The identity token is not UTF-8 text; nothing is exchanged");
        WindowManager::CreateErrorWindows({"Login Failed"});
        co_return;
    }
    co_await FinishPlatformSignIn(ApiManager::SignInWithApple(*appleToken), "[Apple] ");
}

} // namespace

void AppleSignUpManager::Start() {
    GameManager::RegisterStartup("AppleSignUpManager", this);
}

void AppleSignUpManager::Update() {
    // Null until Initialize succeeds, and for the whole run on an unsupported platform.
    if (_appleAuthManager) {
        _appleAuthManager->Update();
    }
}

void AppleSignUpManager::Initialize() {
    AppleSignInSdk& sdk = PlatformServices::AppleSignIn();
    if (!sdk.IsCurrentPlatformSupported()) {
        engine::Log::Info("[Apple] Platform not supported");
        return;
    }
    engine::Log::Info("[Apple] Initialize Apple login");
    _appleAuthManager = sdk.CreateManager();
    if (!_appleAuthManager) {
        engine::Log::Error("[Apple] The platform made no Apple sign-in manager");
        return;
    }
    // The callbacks hold an engine::Ref instead of a raw pointer, so one that arrives after this
    // component is destroyed gets null from Get and does nothing to it.
    engine::Ref<AppleSignUpManager> self(this);
    _appleAuthManager->SetCredentialsRevokedCallback([self](const std::string&) {
        if (AppleSignUpManager* manager = self.Get()) {
            manager->RevokeKeyAccess();
        }
    });
}

void AppleSignUpManager::RevokeKeyAccess() {
    // Both login callbacks set this field and nothing here clears it. A revocation reported before
    // either login succeeded therefore leaves the current account signed in.
    if (_appleIDCredential) {
        UserDataManager::LogOutOfAccount();
    }
}

void AppleSignUpManager::AppleQuickLogin() {
    engine::Log::Info("[Apple] Testing quick login!");
    if (!_appleAuthManager) {
        engine::Log::Info("[Apple] Authenticator is null!");
        return;
    }
    engine::Ref<AppleSignUpManager> self(this);
    _appleAuthManager->QuickLogin(
        [self](const AppleCredential& credential) {
            AppleSignUpManager* manager = self.Get();
            engine::Log::Info("[Apple] Quick login successful");
            // A credential that is not an Apple ID ends the attempt here; the full login is tried
            // from the error callback, not from this path.
            if (!manager || !credential.isAppleId) {
                return;
            }
            // Stored before the routine starts, because StartTokenRoutine dereferences the
            // optional.
            manager->_appleIDCredential = credential;
            Link<ISignInWindows>::Get().DisplayLoadingSpinner();
            manager->StartTokenRoutine(false);
        },
        [self](const AppleAuthError&) {
            engine::Log::Info("[Apple] Quick login error, trying full login");
            if (AppleSignUpManager* manager = self.Get()) {
                manager->LoginToApple();
            }
        });
}

void AppleSignUpManager::LoginToApple() {
    engine::Log::Info("[Apple] Calling login");
    if (!_appleAuthManager) {
        engine::Log::Info("[Apple] Authenticator is null!");
        return;
    }
    engine::Ref<AppleSignUpManager> self(this);
    _appleAuthManager->LoginWithAppleId(
        true, true,
        [self](const AppleCredential& credential) {
            AppleSignUpManager* manager = self.Get();
            if (!manager || !credential.isAppleId) {
                return;
            }
            engine::Log::Info("[Apple] Credential received");
            manager->_appleIDCredential = credential;
            Link<ISignInWindows>::Get().CloseSignInAndSignUpPages();
            Link<ISignInWindows>::Get().DisplayLoadingSpinner();
            manager->StartTokenRoutine(true);
        },
        [](const AppleAuthError& error) {
            engine::Log::Info("[Apple] Something went wrong");
            WindowManager::CreateErrorWindows({error.code, error.localizedFailureReason});
        });
}

// Needs _appleIDCredential to be set. The quick login passes false and runs the routine on this
// component; the full login passes true and runs it on the global host. Either way the routine
// receives a copy of the credential.
void AppleSignUpManager::StartTokenRoutine(bool onGlobalHost) {
    if (onGlobalHost) {
        GlobalCoroutine::StartNew(TokenRoutine(*_appleIDCredential));
    } else {
        StartRoutine("AppleSignUpManager.TokenRoutine", TokenRoutine(*_appleIDCredential));
    }
}

} // namespace marivel

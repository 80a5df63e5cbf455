/*
 * Drives the Facebook SDK from start-up to a signed-in account. Awake settles which manager is the
 * lasting one and initializes or activates the SDK, while a log filter stays on until the init
 * callback has run. LogIn gets a token from a new SDK login or from one still held, and both ways
 * meet in ExchangeToken, which leaves the outcome to FinishPlatformSignIn. SDK callbacks hold an
 * engine::Ref to the manager, because they may arrive after it is destroyed.
 */
#include "accounts/FacebookManager.h"

#include "accounts/ISignInWindows.h"
#include "accounts/PlatformSignIn.h"
#include "accounts/UserDataManager.h"
#include "accounts/api/ApiManager.h"
#include "core/WindowManager.h"
#include "core/platform/PlatformServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace marivel {

namespace {

// The slot is a function-local static, built on first use, so it does not depend on the
// initialization order of other files.
engine::Ref<FacebookManager>& InstanceSlot() {
    static engine::Ref<FacebookManager> instance;
    return instance;
}

FacebookSdk& Sdk() {
    return PlatformServices::Facebook();
}

// An empty part matches any text that is not empty, so callers must rule it out themselves. The
// lambda takes unsigned char because std::tolower is undefined for negative char values other than
// EOF.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    auto lower = [](unsigned char c) { return std::tolower(c); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

} // namespace

FacebookManager* FacebookManager::Instance() {
    return InstanceSlot().Get();
}

void FacebookManager::Awake() {
    auto& instance = InstanceSlot();
    // A slot whose manager was destroyed counts as empty, so the next manager created takes it
    // over.
    if (instance && instance.Get() != this) {
        // Awake goes on to use this object after the call, so it relies on Destroy not freeing the
        // object before Awake returns.
        engine::Destroy(gameObject());
    } else {
        instance = engine::Ref<FacebookManager>(this);
        engine::DontDestroyOnLoad(gameObject());
    }
    // Also for a duplicate that is going away: the SDK hears of the app's activation.
    InitializeFacebook();
}

void FacebookManager::OnEnable() {
    // Once the init callback has run, enabling the component again does not bring the filter back.
    if (!initCallbackRan_) {
        StartLogFilter();
    }
}

void FacebookManager::OnDisable() {
    StopLogFilter();
}

void FacebookManager::OnDestroy() {
    StopLogFilter();
}

void FacebookManager::StartLogFilter() {
    // Zero means no filter is installed. The check keeps a repeated start from adding a second
    // filter whose id would overwrite the first, leaving that one impossible to remove.
    if (logFilter_) {
        return;
    }
    // The SDK warns that it runs inside the engine's editor; that line is dropped, every other
    // one goes to the log as it came.
    const std::string warning = Sdk().EditorWarning();
    // The warning text is captured by value because the filter outlives this function. Returning
    // true drops the message.
    logFilter_ = engine::Log::AddFilter([warning](engine::LogLevel, std::string_view message) {
        return !warning.empty() && ContainsIgnoringCase(message, warning);
    });
}

void FacebookManager::StopLogFilter() {
    if (logFilter_) {
        engine::Log::RemoveFilter(logFilter_);
        logFilter_ = 0;
    }
}

void FacebookManager::InitializeFacebook() {
    FacebookSdk& sdk = Sdk();
    // The SDK's state outlives a single manager, so a later one finds it initialized and just
    // reports the activation.
    if (sdk.IsInitialized()) {
        engine::Log::Info("[FB] Calling FB activation");
        sdk.ActivateApp();
        return;
    }
    engine::Log::Info("[FB] Calling FB initialization");
    engine::Ref<FacebookManager> self(this);
    sdk.Init([self] {
        if (FacebookManager* manager = self.Get()) {
            // If the manager is gone by now, the other branch still activates the SDK, without
            // touching any member.
            manager->InitCallback();
        } else if (Sdk().IsInitialized()) {
            Sdk().ActivateApp();
        }
    });
}

void FacebookManager::InitCallback() {
    FacebookSdk& sdk = Sdk();
    if (sdk.IsInitialized()) {
        engine::Log::Info("[FB] Facebook initialization complete " + sdk.AppId());
        sdk.ActivateApp();
    } else if (logDebug) {
        engine::Log::Warning("[FB] Failed to Initialize the Facebook SDK");
    }
    // Set after a failed initialization too: it records that the callback ran, not that the SDK is
    // usable.
    initCallbackRan_ = true;
    StopLogFilter();
}

void FacebookManager::LogIn() {
    FacebookSdk& sdk = Sdk();
    if (sdk.IsLoggedIn()) {
        if (!UserDataManager::HasAccount()) {
            // The SDK kept the login of an exchange that failed (offline, say): without this the
            // button would do nothing until the SDK's login ended by itself.
            if (std::optional<std::string> token = sdk.CurrentAccessToken(); token && !token->empty()) {
                engine::Log::Info("[FB] Facebook login held without an account; exchanging its token again");
                ExchangeToken(*token);
                return;
            }
        }
        // Also reached without an account when the SDK's held token is absent or empty; no new
        // login is started then.
        if (logDebug) {
            engine::Log::Warning("[FB] Facebook login requested, but user is already logged in");
        }
        return;
    }
    if (logDebug) {
        engine::Log::Info("[FB] Starting Log in process");
    }
    engine::Ref<FacebookManager> self(this);
    sdk.LogInWithReadPermissions(permissions, [self](const FacebookLoginResult& result) {
        if (FacebookManager* manager = self.Get()) {
            manager->LogInCallback(result);
        }
    });
}

// The error is tested before loggedIn, so a failed login shows the SDK's own message and not the
// cancellation notice. Each early exit shows a notice whatever logDebug says; that flag governs
// the log lines alone.
void FacebookManager::LogInCallback(const FacebookLoginResult& result) {
    if (result.error) {
        if (logDebug) {
            engine::Log::Warning("[FB] Received an error when logging in:\n" + *result.error);
        }
        WindowManager::CreateErrorWindows({*result.error});
        return;
    }
    if (!result.loggedIn) {
        if (logDebug) {
            engine::Log::Warning("[FB] User cancelled login");
        }
        WindowManager::CreateErrorWindows({"Login Cancelled"});
        return;
    }
    if (logDebug) {
        std::string line = "[FB] User logged in: " + result.userId + "\n\nPremissions:";
        for (const std::string& permission : result.grantedPermissions) {
            line += "\n\t" + permission;
        }
        engine::Log::Info(line);
    }
    if (result.accessToken.empty()) {
        engine::Log::Error("[FB] The Facebook login gave no access token; nothing is exchanged");
        WindowManager::CreateErrorWindows({"Login Failed"});
        return;
    }
    ExchangeToken(result.accessToken);
}

void FacebookManager::ExchangeToken(const std::string& accessToken) {
    Link<ISignInWindows>::Get().CloseSignInAndSignUpPages();
    Link<ISignInWindows>::Get().DisplayLoadingSpinner();
    // The request is made before the routine starts; the routine receives its record and waits on
    // it.
    auto response = ApiManager::SignInWithPlatforms(accessToken);
    engine::Log::Info("[FB] Calling token authentication with the Facebook token");
    StartRoutine("FacebookManager.TokenRoutine", FinishPlatformSignIn(response, ""));
}

void FacebookManager::LogOut() {
    FacebookSdk& sdk = Sdk();
    // Without an SDK login LoggedOut is not raised, so subscribers cannot count on it for every
    // account sign-out.
    if (!sdk.IsLoggedIn()) {
        return;
    }
    sdk.LogOut();
    if (logDebug) {
        engine::Log::Info("[FB] User logged out");
    }
    LoggedOut.Invoke();
}

void FacebookManager::GetUserProfileImage() {
    if (logDebug) {
        engine::Log::Info("[FB] Getting User Profile Image");
    }
    engine::Ref<FacebookManager> self(this);
    Sdk().GetPicture([self](const FacebookPictureResult& result) {
        FacebookManager* manager = self.Get();
        if (!manager) {
            return;
        }
        // A result with neither error nor picture counts as a failure and is logged as "no
        // picture". The previous userProfileImage stays and no event is raised.
        if (result.error || !result.picture) {
            if (manager->logDebug) {
                engine::Log::Warning("[FB] Received an error when retrieving the user's profile picture:\n" +
                                     result.error.value_or("no picture"));
            }
            return;
        }
        if (manager->logDebug) {
            engine::Log::Info("[FB] Retrieved user's profile image successfully");
        }
        // Stored before the event, so a handler that reads the field already finds the new sprite.
        manager->userProfileImage = engine::Sprite::FromPicture(*result.picture, "FacebookProfileImage");
        UserProfileImageRecieved.Invoke(manager->userProfileImage);
    });
}

} // namespace marivel

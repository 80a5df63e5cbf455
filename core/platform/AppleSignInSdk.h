#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

// A credential of a Sign in with Apple login: an Apple ID credential (with its identity token)
// or another kind (a stored password), which the app does not use.
struct AppleCredential {
    bool isAppleId = false;
    std::string user;
    std::vector<std::uint8_t> identityToken;
    std::optional<std::string> fullName;
    std::optional<std::string> email;
};

// A failed login: the authorization error code's name and the localised failure reason.
struct AppleAuthError {
    std::string code;
    std::string localizedFailureReason;
};

// The platform's Apple sign-in manager. Its callbacks arrive only from Update, which the app
// calls every frame.
class AppleAuthManager {
public:
    virtual ~AppleAuthManager() = default;
    using Success = std::function<void(const AppleCredential&)>;
    using Failure = std::function<void(const AppleAuthError&)>;

    // A login with a credential the device already holds, without nonce or state.
    virtual void QuickLogin(Success success, Failure failure) = 0;
    // The full login, asking for the name and the e-mail address as told; no nonce, no state.
    virtual void LoginWithAppleId(bool fullName, bool email, Success success, Failure failure) = 0;
    // Called with the user when Apple revokes the credential.
    virtual void SetCredentialsRevokedCallback(std::function<void(const std::string&)> revoked) = 0;
    // Delivers the pending callbacks.
    virtual void Update() = 0;
};

// Sign in with Apple: whether this platform has it, and its manager (with its payload reader).
class AppleSignInSdk {
public:
    virtual ~AppleSignInSdk() = default;
    virtual bool IsCurrentPlatformSupported() const = 0;
    virtual std::unique_ptr<AppleAuthManager> CreateManager() = 0;
};

} // namespace marivel

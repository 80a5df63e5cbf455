/*
 * Lets a test script the outcome of each Apple login and read back which calls were made. A login
 * goes through the Manager to Answer, which takes one outcome from the owning SDK object and
 * queues the callback until Update runs. Outcomes must therefore be scripted before the login
 * call, not merely before Update.
 */
#pragma once

#include "core/platform/AppleSignInSdk.h"

#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace testing_support {

// Sign in with Apple under the test's control. The manager records every call
// ("QuickLogin", "LoginWithAppleId(name,email)") and answers each login with the next scripted
// outcome (a credential or an error) at its next Update, as the platform does; Revoke() calls
// the revoked handler.
class FakeAppleSignInSdk : public marivel::AppleSignInSdk {
public:
    using Outcome = std::variant<marivel::AppleCredential, marivel::AppleAuthError>;

    // Reaches the scripted outcomes and the call log through a plain pointer set by CreateManager,
    // so the SDK object must outlive its managers.
    struct Manager : marivel::AppleAuthManager {
        FakeAppleSignInSdk* sdk = nullptr;
        std::vector<std::function<void()>> queued;
        std::function<void(const std::string&)> revoked;

        void QuickLogin(Success success, Failure failure) override {
            sdk->calls.push_back("QuickLogin");
            Answer(std::move(success), std::move(failure));
        }
        void LoginWithAppleId(bool fullName, bool email, Success success, Failure failure) override {
            // Both flags give "name,email", one alone gives just its word, and neither gives an
            // empty pair of brackets in the log.
            std::string asked =
                std::string(fullName ? "name" : "") + (fullName && email ? "," : "") + (email ? "email" : "");
            sdk->calls.push_back("LoginWithAppleId(" + asked + ")");
            Answer(std::move(success), std::move(failure));
        }
        void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) override {
            revoked = std::move(callback);
        }
        void Update() override {
            // The queue is moved out before the calls run, so a callback that starts another login
            // adds to a fresh queue and not to the one being looped over. That answer waits for
            // the next Update.
            auto now = std::move(queued);
            queued.clear();
            for (auto& call : now) {
                call();
            }
        }

    private:
        void Answer(Success success, Failure failure) {
            if (sdk->outcomes.empty()) {
                return; // never answered
            }
            // Copied before the pop and captured by value, because the callback runs after this
            // function has returned.
            Outcome outcome = sdk->outcomes.front();
            sdk->outcomes.pop_front();
            queued.push_back([outcome, success, failure] {
                if (auto* credential = std::get_if<marivel::AppleCredential>(&outcome)) {
                    success(*credential);
                } else {
                    failure(std::get<marivel::AppleAuthError>(outcome));
                }
            });
        }
    };

    bool supported = true;
    std::deque<Outcome> outcomes;
    std::vector<std::string> calls;
    // Not owned: whoever called CreateManager holds the object, and this pointer is good only
    // while they keep it.
    Manager* manager = nullptr; // the last one made

    static marivel::AppleCredential AppleId(const std::string& token) {
        marivel::AppleCredential credential;
        credential.isAppleId = true;
        credential.user = "apple-user-1";
        credential.identityToken.assign(token.begin(), token.end());
        return credential;
    }
    // Sets nothing, isAppleId included, so the defaults of AppleCredential decide how it reads.
    static marivel::AppleCredential Password() { return {}; }
    static marivel::AppleAuthError Error(const std::string& code, const std::string& reason) {
        return {code, reason};
    }
    // Calls the handler at once, without waiting for Update, and with the same user that AppleId
    // puts in its credentials. Does nothing until a manager and a handler exist.
    void Revoke() {
        if (manager && manager->revoked) {
            manager->revoked("apple-user-1");
        }
    }

    bool IsCurrentPlatformSupported() const override { return supported; }
    std::unique_ptr<marivel::AppleAuthManager> CreateManager() override {
        auto made = std::make_unique<Manager>();
        made->sdk = this;
        manager = made.get();
        return made;
    }
};

} // namespace testing_support

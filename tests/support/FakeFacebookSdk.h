/*
 * Plays Facebook Login from memory, so a test chooses each login's result and reads back the
 * calls. A login either takes the next scripted result or parks its callback until Complete. Both
 * routes go through Apply first, so the callback already sees the new login state and token. Init,
 * GetPicture and a scripted login call back before they return.
 */
#pragma once

#include "core/platform/FacebookSdk.h"

#include <deque>
#include <string>
#include <vector>

namespace testing_support {

// Facebook Login under the test's control: every call is recorded ("Init", "ActivateApp",
// "LogIn(public_profile)", "LogOut", "GetPicture"); a login completes at once with the next
// scripted result (a token, a cancel, an error), or is held for Complete() when none is scripted.
class FakeFacebookSdk : public marivel::FacebookSdk {
public:
    bool initialized = false;
    // What Init makes of the SDK.
    bool initSucceeds = true;
    bool loggedIn = false;
    std::string token;
    std::string appId = "fb-app-1234";
    std::string clientToken = "fb-client-token-5678"; // never to be logged
    std::string editorWarning;
    std::deque<marivel::FacebookLoginResult> results;
    std::vector<std::string> calls;
    // A single slot: another held login replaces the callback that was waiting here.
    std::function<void(const marivel::FacebookLoginResult&)> pending;

    static marivel::FacebookLoginResult Token(const std::string& token) {
        marivel::FacebookLoginResult result;
        result.loggedIn = true;
        result.accessToken = token;
        result.userId = "fb-user-1";
        result.grantedPermissions = {"public_profile"};
        return result;
    }
    static marivel::FacebookLoginResult Cancel() { return {}; }
    static marivel::FacebookLoginResult Error(const std::string& text) {
        marivel::FacebookLoginResult result;
        result.error = text;
        return result;
    }

    // Completes a held login.
    void Complete(const marivel::FacebookLoginResult& result) {
        // The slot is emptied before the callback runs, so a callback that starts a new login can
        // park it here without losing it. With no login held, the result still changes the login
        // state.
        auto done = std::move(pending);
        pending = nullptr;
        Apply(result);
        if (done) {
            done(result);
        }
    }
    // Matches the whole text, so "LogIn" does not count "LogIn(public_profile)".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) {
            n += c == call;
        }
        return n;
    }

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInit, std::function<void(bool)> onHide) override {
        calls.push_back("Init");
        // Set before onInit runs, so the callback can ask IsInitialized. The callback also runs
        // when initSucceeds is false, which is how a test plays a failed start.
        initialized = initSucceeds;
        hide = std::move(onHide);
        if (onInit) {
            onInit();
        }
    }
    void ActivateApp() override { calls.push_back("ActivateApp"); }
    bool IsLoggedIn() const override { return loggedIn; }
    std::optional<std::string> CurrentAccessToken() const override {
        // The login flag decides: a token set by hand stays hidden until loggedIn is true.
        return loggedIn ? std::optional<std::string>(token) : std::nullopt;
    }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const marivel::FacebookLoginResult&)> done) override {
        std::string joined;
        for (const auto& permission : permissions) {
            // The comma goes before each permission but the first, so two of them, "a" and "b",
            // are logged as "LogIn(a,b)".
            joined += (joined.empty() ? "" : ",") + permission;
        }
        calls.push_back("LogIn(" + joined + ")");
        if (results.empty()) {
            pending = std::move(done);
            return;
        }
        // Copied and popped before the callback runs, so a login started from inside it gets the
        // next scripted result.
        marivel::FacebookLoginResult result = results.front();
        results.pop_front();
        Apply(result);
        done(result);
    }
    void LogOut() override {
        calls.push_back("LogOut");
        loggedIn = false;
        token.clear();
    }
    void GetPicture(std::function<void(const marivel::FacebookPictureResult&)> done) override {
        calls.push_back("GetPicture");
        marivel::FacebookPictureResult result;
        result.picture = engine::Picture(2, 2);
        done(result);
    }
    std::string AppId() const override { return appId; }
    std::string EditorWarning() const override { return editorWarning; }

    // Kept from Init for a test to call; the fake itself does not call it.
    std::function<void(bool)> hide;

private:
    // Acts only on a successful login, so a cancel or an error leaves an earlier login and its
    // token in place.
    void Apply(const marivel::FacebookLoginResult& result) {
        if (result.loggedIn) {
            loggedIn = true;
            token = result.accessToken;
        }
    }
};

} // namespace testing_support

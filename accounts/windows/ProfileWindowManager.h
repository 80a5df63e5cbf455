#pragma once

#include "accounts/records/Kid.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace marivel {

class LoadProfilesWindow;
class SignInWindow;
class SignUpWindow;

// Chains the parent's account windows and the kid windows: which window opens when another one
// raises an event, the loading window around sign-in calls, and the routines that save or remove
// a kid after the editor. Every operation is static and runs on the main thread; the windows it
// opens come from templates of their own names at the scene root. Its records are engine handles,
// so a destroyed window counts as none.
class ProfileWindowManager {
public:
    using KidPtr = std::shared_ptr<Kid>;

    // The start routine of the flow; callers start it on the global routine host.
    static engine::Routine<> OpenProfileStartup();
    // Closes the loading window, then the kid chooser when there are kids, else a new kid's editor.
    static void DisplayProfileWindow();
    static void ChooseProfileWindow();
    static void CreateNewProfileWindow();
    static void CreateEditProfileWindow(KidPtr payload);
    static void CreateChooseProfileBadgeWindow(KidPtr payload);
    static void CreateChooseProfileBackgroundWindow(KidPtr payload);

    static void OnUpdateKidChanged(KidPtr kid, bool showTheWindow = true);
    // Saves the kid: a new kid is created (and queued for the server), any other is updated.
    static engine::Routine<> OnUpdateKidPayloadInternal(KidPtr kid, bool showTheWindow);
    // Asks the parental gate, then removes the kid.
    static void OnTryRemoveKid(KidPtr payload);
    static void OnRemoveKidPayload(KidPtr payload);
    static engine::Routine<> OnRemoveKidPayloadInternal(KidPtr payload);

    static void CreateIntroductionWindow();
    static void CreateParentConsentWindow();
    static void CreateParentConsentWindowSignIn();
    static void CreateSignUpWindow();
    static void CreateSignInWindow();
    static void CreateSignUpWithEmailWindow();
    static void CreateSignInWithEmailWindow();
    static void CreateEmailConfirmationWindow(const std::string& emailAddress);
    static void ForgotPassword();
    static void RequestFacebookSignIn();
    // The offline notice.
    static void NoInternetz();

    // Closes the open method windows, closes a loading window still open from before, and opens
    // and records a new one.
    static void DisplayLoadingSpinner();
    static void CloseSpinner();
    static LoadProfilesWindow* CreateLoadingProfileWindow();
    static void CloseSignInAndSignUpPages();

    static void OnNewAccountCreated(const std::string& username);
    static void OnSignupRunning(const std::string& requestString);

    // The recorded windows (null when none or destroyed).
    static LoadProfilesWindow* LoadingSpinner();
    static SignInWindow* RecordedSignInWindow();
    static SignUpWindow* RecordedSignUpWindow();
    // Forgets the recorded windows (tests).
    static void ResetForTests();

private:
    static void OnContinueFromOnboarding(bool reachable);
};

} // namespace marivel

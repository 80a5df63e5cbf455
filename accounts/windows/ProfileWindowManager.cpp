/*
 * Steers the profile and account flow by opening windows and subscribing to their events, which
 * decide what opens next. Startup depends on the account: none leads through the introduction and
 * the parental gate to sign-up, an unverified email leads to the confirmation window, and
 * otherwise the profile window opens. Kid changes run as global coroutines that wait for
 * UserDataManager before any return to the profile window. The sign-in, sign-up and loading
 * windows are recorded at file level, so that later steps can dispose of them.
 */
#include "accounts/windows/ProfileWindowManager.h"

#include "accounts/FacebookManager.h"
#include "accounts/UserDataManager.h"
#include "accounts/windows/ChooseProfileBadgeWindow.h"
#include "accounts/windows/ChooseProfileColorWindow.h"
#include "accounts/windows/ChooseProfileWindow.h"
#include "accounts/windows/CreateProfileWindow.h"
#include "accounts/windows/EmailConfirmationWindow.h"
#include "accounts/windows/ForgotPasswordWindow.h"
#include "accounts/windows/LoadProfilesWindow.h"
#include "accounts/windows/ParentConsentFormWindow.h"
#include "accounts/windows/ProfileOnboardingWindow.h"
#include "accounts/windows/SignInWindow.h"
#include "accounts/windows/SignInWithEmailWindow.h"
#include "accounts/windows/SignUpWindow.h"
#include "accounts/windows/SignUpWithEmailWindow.h"
#include "core/GlobalCoroutine.h"
#include "core/WindowManager.h"
#include "core/platform/PlatformServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace marivel {

namespace {

// These point at the last window recorded of each kind. A window can be destroyed on its own, so
// readers go through Get and must expect null.
engine::Ref<LoadProfilesWindow> loadingSpinner;
engine::Ref<SignInWindow> signInWindow;
engine::Ref<SignUpWindow> signUpWindow;

} // namespace

LoadProfilesWindow* ProfileWindowManager::LoadingSpinner() {
    return loadingSpinner.Get();
}
SignInWindow* ProfileWindowManager::RecordedSignInWindow() {
    return signInWindow.Get();
}
SignUpWindow* ProfileWindowManager::RecordedSignUpWindow() {
    return signUpWindow.Get();
}

void ProfileWindowManager::ResetForTests() {
    loadingSpinner = nullptr;
    signInWindow = nullptr;
    signUpWindow = nullptr;
    // The flag is static and would otherwise carry over into the next test. The recorded windows
    // are only forgotten here, not destroyed.
    LoadProfilesWindow::createdAndActive = false;
}

// ---- Start and the profile window --------------------------------------------------------------

engine::Routine<> ProfileWindowManager::OpenProfileStartup() {
    if (!UserDataManager::HasAccount()) {
        if (auto* onboarding = ProfileOnboardingWindow::Create()) {
            // Read once, when the window is made: the answer holds for its continue button.
            const bool reachable = PlatformServices::Reachability() != NetworkReachability::NotReachable;
            onboarding->EventContinue.Subscribe([reachable] { OnContinueFromOnboarding(reachable); });
        }
    } else if (!UserDataManager::IsEmailVerified()) {
        UserData* data = UserDataManager::Data();
        // Missing data, a missing account and a missing address all give an empty string, and the
        // window is still requested.
        CreateEmailConfirmationWindow(data && data->account ? data->account->emailAddress.value_or("") : "");
    } else {
        DisplayProfileWindow();
    }
    // The body's only co_await, and so what makes this function a coroutine. The window is already
    // requested by the time it suspends.
    co_await engine::NextFrame{};
}

void ProfileWindowManager::OnContinueFromOnboarding(bool reachable) {
    if (reachable) {
        CreateParentConsentWindow();
    } else {
        NoInternetz();
    }
}

void ProfileWindowManager::DisplayProfileWindow() {
    CloseSpinner();
    UserData* data = UserDataManager::Data();
    // A missing kid list counts the same as an empty one: both lead to the editor for a new kid.
    if (data && data->kids && !data->kids->empty()) {
        ChooseProfileWindow();
    } else {
        CreateNewProfileWindow();
    }
}

void ProfileWindowManager::ChooseProfileWindow() {
    // The namespace is spelled out because inside this class the plain name means the method, not
    // the window type.
    auto* chooser = marivel::ChooseProfileWindow::Create();
    if (!chooser) {
        return;
    }
    chooser->EventEditProfile.Subscribe([](const KidPtr& kid) { CreateEditProfileWindow(kid); });
    chooser->EventSelectProfile.Subscribe([](const KidPtr& kid) { UserDataManager::SetCurrentProfile(kid); });
    chooser->EventCreateNewProfile.Subscribe([] { CreateNewProfileWindow(); });
}

void ProfileWindowManager::CreateNewProfileWindow() {
    UserData* data = UserDataManager::Data();
    if (!data) {
        engine::Log::Error("ProfileWindowManager: no user data to add a kid to");
        return;
    }
    auto kid = std::make_shared<Kid>();
    kid->id = data->GetNextKidId();
    if (!data->kids) {
        data->kids.emplace();
    }
    // The kid joins the list before the editor opens, so it is already part of the user data while
    // it is being edited.
    data->kids->push_back(kid);
    auto* editor = CreateProfileWindow::Create(kid);
    if (!editor) {
        return;
    }
    // Only the avatar button and Done are wired for a new kid; going back and deleting are wired
    // in CreateEditProfileWindow.
    editor->EventClickAvatarButton.Subscribe([](const KidPtr& k) { CreateChooseProfileBadgeWindow(k); });
    editor->EventDone.Subscribe([](const KidPtr& k) { OnUpdateKidChanged(k); });
}

void ProfileWindowManager::CreateEditProfileWindow(KidPtr payload) {
    auto* editor = CreateProfileWindow::Create(std::move(payload));
    if (!editor) {
        return;
    }
    editor->EventClickAvatarButton.Subscribe([](const KidPtr& k) { CreateChooseProfileBadgeWindow(k); });
    editor->EventDone.Subscribe([](const KidPtr& k) { OnUpdateKidChanged(k); });
    editor->EventGoBack.Subscribe([] { ChooseProfileWindow(); });
    editor->EventDelete.Subscribe([](const KidPtr& k) { OnTryRemoveKid(k); });
}

void ProfileWindowManager::CreateChooseProfileBadgeWindow(KidPtr payload) {
    auto* picker = ChooseProfileBadgeWindow::Create(std::move(payload));
    if (!picker) {
        return;
    }
    picker->EventGoBack.Subscribe([](const KidPtr& k) { CreateEditProfileWindow(k); });
    picker->EventDone.Subscribe([](const KidPtr& k) { CreateChooseProfileBackgroundWindow(k); });
}

void ProfileWindowManager::CreateChooseProfileBackgroundWindow(KidPtr payload) {
    // The kid is copied here, not moved as in the badge picker, because the Done subscription
    // below still captures it.
    auto* picker = ChooseProfileColorWindow::Create(payload);
    if (!picker) {
        return;
    }
    picker->EventGoBack.Subscribe([](const KidPtr& k) { CreateChooseProfileBadgeWindow(k); });
    // Done has two subscribers: this one saves the kid without showing a window, and the next
    // opens the chooser without waiting for the save. Passing true here would bring up the profile
    // window a second time when the save ends.
    picker->EventDone.Subscribe([payload] { OnUpdateKidChanged(payload, false); });
    picker->EventDone.Subscribe([] { ChooseProfileWindow(); });
}

// ---- Kid routines --------------------------------------------------------------------------------

void ProfileWindowManager::OnUpdateKidChanged(KidPtr kid, bool showTheWindow) {
    GlobalCoroutine::StartNew(OnUpdateKidPayloadInternal(std::move(kid), showTheWindow));
}

// The kid is taken by value, so the coroutine keeps it alive across the awaits even after the
// window that raised the event is gone.
engine::Routine<> ProfileWindowManager::OnUpdateKidPayloadInternal(KidPtr kid, bool showTheWindow) {
    if (kid) {
        // A kid in CreationProcess is marked Unsent and then meets the next test in the same pass,
        // so it goes to CreateNewKid. A kid in neither state goes to UpdateKid.
        if (kid->serverState == ServerState::CreationProcess) {
            kid->serverState = ServerState::Unsent;
        }
        if (kid->serverState == ServerState::Unsent) {
            co_await UserDataManager::CreateNewKid(kid);
        } else {
            co_await UserDataManager::UpdateKid(kid);
        }
    }
    // Reached after the awaited call has finished, so the profile window is chosen from the data
    // as that call left it. A null kid skips the call but still gets here.
    if (showTheWindow) {
        DisplayProfileWindow();
    }
}

void ProfileWindowManager::OnTryRemoveKid(KidPtr payload) {
    auto* gate = ParentConsentFormWindow::Create();
    if (!gate) {
        return;
    }
    // Removal hangs on the granted event alone. A denied or closed gate has no subscriber here, so
    // the kid stays.
    gate->EventAccessGranted.Subscribe([payload] { OnRemoveKidPayload(payload); });
}

void ProfileWindowManager::OnRemoveKidPayload(KidPtr payload) {
    GlobalCoroutine::StartNew(OnRemoveKidPayloadInternal(std::move(payload)));
}

engine::Routine<> ProfileWindowManager::OnRemoveKidPayloadInternal(KidPtr payload) {
    if (payload) {
        // Awaited before the profile window is chosen: if this removes the last kid,
        // DisplayProfileWindow finds an empty list and opens the editor for a new one.
        co_await UserDataManager::RemoveKid(payload);
    }
    DisplayProfileWindow();
}

// ---- Account windows ------------------------------------------------------------------------------

void ProfileWindowManager::CreateIntroductionWindow() {
    if (auto* onboarding = ProfileOnboardingWindow::Create()) {
        // Goes straight to the parental gate, without the network test that the startup path
        // makes.
        onboarding->EventContinue.Subscribe([] { CreateParentConsentWindow(); });
    }
}

void ProfileWindowManager::CreateParentConsentWindow() {
    if (auto* gate = ParentConsentFormWindow::Create()) {
        gate->EventAccessGranted.Subscribe([] { CreateSignUpWindow(); });
    }
}

void ProfileWindowManager::CreateParentConsentWindowSignIn() {
    if (auto* gate = ParentConsentFormWindow::Create()) {
        gate->EventAccessGranted.Subscribe([] { CreateSignInWindow(); });
    }
}

void ProfileWindowManager::CreateSignUpWindow() {
    auto* window = SignUpWindow::Create();
    // Recorded before the null test, so a failed creation also clears the former record.
    signUpWindow = window;
    if (!window) {
        return;
    }
    window->EventContinueWithEmail.Subscribe([] { CreateSignUpWithEmailWindow(); });
    window->EventRequestSignInWindow.Subscribe([] { CreateSignInWindow(); });
    window->EventContinueWithFacebook.Subscribe([] { RequestFacebookSignIn(); });
}

void ProfileWindowManager::CreateSignInWindow() {
    auto* window = SignInWindow::Create();
    // DisplayLoadingSpinner and CloseSignInAndSignUpPages reach the window through this record.
    signInWindow = window;
    if (!window) {
        return;
    }
    window->EventGoBack.Subscribe([] { CreateSignUpWindow(); });
    window->EventContinueWithEmail.Subscribe([] { CreateSignInWithEmailWindow(); });
    window->EventRequestSignUpWindow.Subscribe([] { CreateSignUpWindow(); });
    window->EventContinueWithFacebook.Subscribe([] { RequestFacebookSignIn(); });
}

void ProfileWindowManager::CreateSignUpWithEmailWindow() {
    // The email windows are not recorded, so DisplayLoadingSpinner does not dispose of them.
    if (auto* window = SignUpWithEmailWindow::Create()) {
        window->EventGoBack.Subscribe([] { CreateSignUpWindow(); });
    }
}

void ProfileWindowManager::CreateSignInWithEmailWindow() {
    if (auto* window = SignInWithEmailWindow::Create()) {
        window->EventGoBack.Subscribe([] { CreateSignInWindow(); });
    }
}

void ProfileWindowManager::CreateEmailConfirmationWindow(const std::string& emailAddress) {
    EmailConfirmationWindow::Create(emailAddress);
}

void ProfileWindowManager::ForgotPassword() {
    engine::Log::Info("<color=#40e0d0>Forgot Password</color>");
    ForgotPasswordWindow::Create();
}

void ProfileWindowManager::RequestFacebookSignIn() {
    if (auto* facebook = FacebookManager::Instance()) {
        facebook->LogIn();
    } else {
        engine::Log::Error("Facebook sign-in was asked for, but no FacebookManager is running");
    }
}

void ProfileWindowManager::NoInternetz() {
    WindowManager::CreateErrorWindows({"NA_11116"});
}

// ---- Loading window ------------------------------------------------------------------------------

void ProfileWindowManager::DisplayLoadingSpinner() {
    // The sign-in and sign-up pages are disposed of first, so the loading window takes their
    // place.
    if (auto* window = signInWindow.Get()) {
        window->Dispose();
    }
    if (auto* window = signUpWindow.Get()) {
        window->Dispose();
    }
    // The shared open flag lets only the newest loading window close itself, so an older one
    // still on screen would block it for good: it goes before the next one opens.
    if (auto* older = loadingSpinner.Get()) {
        // This must come before Create. Dispose clears the shared flag and Create sets it again;
        // the other way round, the new window would be left with a cleared flag and its Close
        // would do nothing.
        older->Dispose();
    }
    loadingSpinner = LoadProfilesWindow::Create();
}

void ProfileWindowManager::CloseSpinner() {
    // Does nothing when no window is recorded or the shared flag is already clear, so callers need
    // not know whether one is open.
    if (auto* window = loadingSpinner.Get()) {
        window->Close();
    }
}

LoadProfilesWindow* ProfileWindowManager::CreateLoadingProfileWindow() {
    // The window is not put in loadingSpinner, so CloseSpinner cannot reach it and the caller has
    // to close it.
    return LoadProfilesWindow::Create();
}

void ProfileWindowManager::CloseSignInAndSignUpPages() {
    if (auto* window = signInWindow.Get()) {
        window->Dispose();
    }
    // From here on RecordedSignInWindow returns null, whenever Dispose gets the window destroyed.
    signInWindow = nullptr;
    if (auto* window = signUpWindow.Get()) {
        window->Dispose();
    }
    signUpWindow = nullptr;
}

void ProfileWindowManager::OnNewAccountCreated(const std::string&) {
    // Runs the whole startup choice again, so a new account with an unverified email gets the
    // confirmation window first.
    GlobalCoroutine::StartNew(OpenProfileStartup());
}

void ProfileWindowManager::OnSignupRunning(const std::string&) {
    // Skips the account and email tests of the startup routine. DisplayProfileWindow also closes
    // the recorded loading window.
    DisplayProfileWindow();
}

} // namespace marivel

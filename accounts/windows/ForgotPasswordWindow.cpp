/*
 * Takes an address, sends the reset request and goes back to the e-mail sign-in. The submit button
 * starts CheckForgotEmail, which shows the spinner, waits for the server and either moves on or
 * reports an error. The back button opens the same sign-in window without a request.
 */
#include "accounts/windows/ForgotPasswordWindow.h"

#include "accounts/api/ApiManager.h"
#include "accounts/windows/EmailInputRules.h"
#include "accounts/windows/ProfileWindowManager.h"
#include "accounts/windows/WindowButtons.h"
#include "core/WindowManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"

namespace marivel {

ForgotPasswordWindow* ForgotPasswordWindow::Create() {
    return PrefabCacher::CreateInstance<ForgotPasswordWindow>(TemplateName);
}

void ForgotPasswordWindow::Awake() {
    OnClick(_closeButton, this, [](ForgotPasswordWindow& w) { w.Close(); });
    OnClick(_goBackButton, this, [](ForgotPasswordWindow& w) {
        ProfileWindowManager::CreateSignInWithEmailWindow();
        w.Dispose();
    });
    OnClick(_signUpButton, this, [](ForgotPasswordWindow& w) { w.StartRoutine(w.CheckForgotEmail()); });
    if (_emailNameInput) {
        engine::Ref<ForgotPasswordWindow> self(this);
        // The submit button is updated when editing ends, not on each typed character.
        _emailNameInput->onEndEdit.AddListener([self](const std::string&) {
            if (self) {
                self->TestIfAbleToSubmit();
            }
        });
    }
}

void ForgotPasswordWindow::TestIfAbleToSubmit() {
    // Only emptiness is tested here; the form of the address is not checked before sending.
    SetInteractable(_signUpButton, EmailInputRules::IsInputValid(_emailNameInput.Get()));
}

engine::Routine<> ForgotPasswordWindow::CheckForgotEmail() {
    const std::string email = EmailInputRules::GetCleanInput(_emailNameInput.Get());
    ProfileWindowManager::DisplayLoadingSpinner();
    auto record = ApiManager::ForgotPassword(email);
    co_await record->WaitForCompletion();
    // Closed before the result is looked at, so the spinner goes away on success and on failure
    // alike.
    ProfileWindowManager::CloseSpinner();
    if (record->IsSuccess()) {
        ProfileWindowManager::CreateSignInWithEmailWindow();
        Dispose();
        co_return;
    }
    // The window stays open after a failure, with the address still in the field for another try.
    WindowManager::CreateErrorWindows({"NA_111114"});
}

void ForgotPasswordWindow::Dispose() {
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

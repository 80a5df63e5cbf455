#include "accounts/windows/SignUpWithEmailWindow.h"

#include "accounts/UserDataManager.h"
#include "accounts/api/ApiManager.h"
#include "accounts/windows/EmailInputRules.h"
#include "accounts/windows/ProfileWindowManager.h"
#include "accounts/windows/WindowButtons.h"
#include "core/WindowManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/NoticeWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace marivel {

SignUpWithEmailWindow* SignUpWithEmailWindow::Create() {
    return PrefabCacher::CreateInstance<SignUpWithEmailWindow>(TemplateName);
}

void SignUpWithEmailWindow::Awake() {
    OnClick(_closeButton, this, [](SignUpWithEmailWindow& w) { w.Close(); });
    OnClick(_goBackButton, this, [](SignUpWithEmailWindow& w) {
        w.EventGoBack.Invoke();
        w.Dispose();
    });
    OnClick(_signUpButton, this, [](SignUpWithEmailWindow& w) { w.OnClickSignUpButton(); });
    engine::Ref<SignUpWithEmailWindow> self(this);
    for (auto* field :
         {_firstNameInput.Get(), _lastNameInput.Get(), _emailNameInput.Get(), _passwordInput.Get()}) {
        if (field) {
            field->onEndEdit.AddListener([self](const std::string&) {
                if (self) {
                    self->TestIfAbleToSubmit();
                }
            });
        }
    }
}

void SignUpWithEmailWindow::TestIfAbleToSubmit() {
    using namespace EmailInputRules;
    const bool addressTyped = _emailNameInput && !_emailNameInput->text().empty();
    SetInteractable(_signUpButton, IsInputValid(_firstNameInput.Get()) &&
                                       IsInputValid(_lastNameInput.Get()) && addressTyped &&
                                       IsInputValid(_passwordInput.Get()));
}

void SignUpWithEmailWindow::OnClickSignUpButton() {
    if (EmailInputRules::IsValidEmail(_emailNameInput.Get())) {
        StartRoutine(TrySignUp());
        return;
    }
    NoticeWindow::Create("app/api_invalid_email", "app/mrv");
}

engine::Routine<> SignUpWithEmailWindow::TrySignUp() {
    using EmailInputRules::GetCleanInput;
    const std::string firstName = GetCleanInput(_firstNameInput.Get());
    const std::string lastName = GetCleanInput(_lastNameInput.Get());
    const std::string email = GetCleanInput(_emailNameInput.Get());
    const std::string password = GetCleanInput(_passwordInput.Get());
    ProfileWindowManager::DisplayLoadingSpinner();
    auto created = ApiManager::CreateEmailBasedAccount(email, password, firstName, lastName);
    co_await created->WaitForCompletion();
    if (!created->IsSuccess()) {
        ProfileWindowManager::CloseSpinner();
        std::string keys;
        for (const auto& key : created->GetErrorKeys()) {
            keys += (keys.empty() ? "" : ", ") + key;
        }
        engine::Log::Info(std::string("<color=#ff4040>TrySignUp didn't work Connection Error: ") +
                          (created->connectionError ? "True" : "False") + " " + keys + "</color>");
        WindowManager::CreateErrorWindows(created->GetErrorKeys());
        co_return;
    }
    const bool hadAccount = UserDataManager::HasAccount();
    UserDataManager::SetAndSaveAccountInfo(email, firstName, lastName);
    auto signIn = ApiManager::SignInWithEmailBasedAccount(email, password);
    co_await signIn->WaitForCompletion();
    if (!signIn->IsSuccess()) {
        WindowManager::CreateErrorWindows(signIn->GetErrorKeys());
        if (!hadAccount) {
            // An account record without a token would count as signed in and verified, hold
            // every write in the queue for good and never offer a sign-in again: drop the record
            // this sign-up made (the kids stay), so the parent can sign in later.
            UserDataManager::DiscardAccountRecord();
        }
    }
    ProfileWindowManager::CloseSpinner();
    UserData* data = UserDataManager::Data();
    ProfileWindowManager::CreateEditProfileWindow(data ? data->currentKid : nullptr);
    Dispose();
}

void SignUpWithEmailWindow::Dispose() {
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

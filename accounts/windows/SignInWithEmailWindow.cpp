#include "accounts/windows/SignInWithEmailWindow.h"

#include "accounts/UserDataManager.h"
#include "accounts/api/ApiManager.h"
#include "accounts/windows/EmailInputRules.h"
#include "accounts/windows/ProfileWindowManager.h"
#include "accounts/windows/WindowButtons.h"
#include "core/Constants.h"
#include "core/WindowManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/EventSystem.h"

namespace marivel {

namespace {

std::string Joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& key : keys) {
        out += (out.empty() ? "" : ", ") + key;
    }
    return out;
}

} // namespace

SignInWithEmailWindow* SignInWithEmailWindow::Create() {
    return PrefabCacher::CreateInstance<SignInWithEmailWindow>(TemplateName);
}

void SignInWithEmailWindow::Awake() {
    OnClick(_closeButton, this, [](SignInWithEmailWindow& w) { w.Close(); });
    OnClick(_goBackButton, this, [](SignInWithEmailWindow& w) {
        w.EventGoBack.Invoke();
        w.Dispose();
    });
    OnClick(_signInButton, this, [](SignInWithEmailWindow& w) { w.StartRoutine(w.TrySignIn()); });
    OnClick(_forgotPasswordButton, this, [](SignInWithEmailWindow& w) {
        ProfileWindowManager::ForgotPassword();
        w.Dispose();
    });
    engine::Ref<SignInWithEmailWindow> self(this);
    for (auto* field : {_emailNameInput.Get(), _passwordInput.Get()}) {
        if (field) {
            field->onEndEdit.AddListener([self](const std::string&) {
                if (self) {
                    self->TestIfAbleToSubmit();
                }
            });
        }
    }
}

void SignInWithEmailWindow::Update() {
    using engine::Key;
    using engine::Keyboard;
    if (Keyboard::GetKeyDown(Key::Tab)) {
        engine::GameObject* selected = engine::EventSystem::current().currentSelectedGameObject();
        auto* from = selected ? selected->GetComponent<engine::Selectable>() : nullptr;
        if (from) {
            const auto& around = from->navigation;
            engine::Selectable* next =
                Keyboard::ShiftHeld() ? (around.selectOnUp ? around.selectOnUp : around.selectOnLeft)
                                      : (around.selectOnDown ? around.selectOnDown : around.selectOnRight);
            if (next) {
                next->Select();
            }
        }
    }
    if (Keyboard::GetKeyDown(Key::Return) || Keyboard::GetKeyDown(Key::KeypadEnter)) {
        StartRoutine(TrySignIn());
    }
}

void SignInWithEmailWindow::TestIfAbleToSubmit() {
    SetInteractable(_signInButton, EmailInputRules::IsValidEmail(_emailNameInput.Get()) &&
                                       EmailInputRules::IsInputValid(_passwordInput.Get()));
}

engine::Routine<> SignInWithEmailWindow::TrySignIn() {
    const std::string email = EmailInputRules::GetCleanInput(_emailNameInput.Get());
    const std::string password = EmailInputRules::GetCleanInput(_passwordInput.Get());
    ProfileWindowManager::DisplayLoadingSpinner();
    auto record = ApiManager::SignInWithEmailBasedAccount(email, password);
    co_await record->WaitForCompletion();
    if (record->IsSuccess()) {
        co_await UserDataManager::FillKidDataFromServer();
        co_await UserDataManager::GetUserInfo();
        ProfileWindowManager::CloseSpinner();
        ProfileWindowManager::DisplayProfileWindow();
        Dispose();
        co_return;
    }
    ProfileWindowManager::CloseSpinner();
    engine::Log::Info(std::string("<color=#ff4040>TrySignIn didn't work Connection Error: ") +
                      (record->connectionError ? "True" : "False") + " " + Joined(record->GetErrorKeys()) +
                      "</color>");
    WindowManager::CreateErrorWindows({record->connectionError ? "NA_11116" : "NA_111113"});
}

void SignInWithEmailWindow::Dispose() {
    EventGoBack.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

/*
 * Shows the address and asks the server, on request, whether the account is confirmed. The check
 * button starts TryConfirmAccount as a routine on this window. Success raises EventAccountConfirm
 * and removes the window, while closing it raises nothing.
 */
#include "accounts/windows/EmailConfirmationWindow.h"

#include "accounts/api/ApiManager.h"
#include "accounts/windows/EmailConfirmationDidntWorkWindow.h"
#include "accounts/windows/WindowButtons.h"
#include "core/WindowManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"

namespace marivel {

EmailConfirmationWindow* EmailConfirmationWindow::Create(const std::string& emailAddress) {
    auto* window = PrefabCacher::CreateInstance<EmailConfirmationWindow>(TemplateName);
    if (window) {
        window->Initialize(emailAddress);
    }
    return window;
}

void EmailConfirmationWindow::Awake() {
    OnClick(_closeButton, this, [](EmailConfirmationWindow& w) { w.Close(); });
    OnClick(_checkForConfirmationButton, this,
            [](EmailConfirmationWindow& w) { w.StartRoutine(w.TryConfirmAccount()); });
    OnClick(_didntWorkButton, this,
            [](EmailConfirmationWindow&) { EmailConfirmationDidntWorkWindow::Create(); });
}

void EmailConfirmationWindow::Initialize(const std::string& emailAddress) {
    if (_emailAddressDescription) {
        _emailAddressDescription->SetVariable(emailAddress);
    }
}

// Suspends until the record completes. Any result other than success shows the same error and
// leaves the window open, so the parent can check again.
engine::Routine<> EmailConfirmationWindow::TryConfirmAccount() {
    auto record = ApiManager::IsAccountVerified();
    co_await record->WaitForCompletion();
    if (record->IsSuccess()) {
        // Raised before Dispose, which clears the subscribers.
        EventAccountConfirm.Invoke();
        Dispose();
        co_return;
    }
    WindowManager::CreateErrorWindow("account_not_confirmed");
}

void EmailConfirmationWindow::Dispose() {
    EventAccountConfirm.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

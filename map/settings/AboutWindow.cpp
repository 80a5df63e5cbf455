/*
 * Wires the page's two navigation buttons to its events and runs the account deletion as a
 * routine. The deletion passes through the parental gate, the confirmation and the server's answer
 * in that order, and ends early at whichever step is missing or refused. The local sign-out comes
 * last, so a failed request leaves the account in use on the device.
 */
#include "map/settings/AboutWindow.h"

#include "accounts/UserDataManager.h"
#include "accounts/api/ApiManager.h"
#include "core/WindowManager.h"
#include "core/links/ParentConsentGate.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/ConfirmationWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

#include <memory>

namespace marivel {

AboutWindow* AboutWindow::Create() {
    auto* page = PrefabCacher::CreateInstance<AboutWindow>(TemplateName);
    if (page) {
        page->Initialize();
    }
    return page;
}

void AboutWindow::Initialize() {
    // The button listeners hold a Ref, not a bare pointer, so a press that arrives after the page
    // has gone does nothing.
    engine::Ref<AboutWindow> self(this);
    auto raise = [self](engine::Button* button, engine::Event<> AboutWindow::*event) {
        if (button) {
            button->onClick.AddListener([self, event] {
                if (auto* page = self.Get()) {
                    (page->*event).Invoke();
                }
            });
        }
    };
    raise(_backButton.Get(), &AboutWindow::EventGoBack);
    raise(_creditsButton.Get(), &AboutWindow::EventGoToCredits);
    if (auto* control = deleteButton.Get(); control && !UserDataManager::HasAccount()) {
        control->SetActive(false);
    }
}

void AboutWindow::OnDeleteAccount() {
    StartRoutine(DeleteAccount());
}

engine::Routine<> AboutWindow::DeleteAccount() {
    auto gate = WindowManager::CreateParentalConsentWindow();
    if (!gate) {
        co_return;
    }
    // A denied gate never answers here: the routine waits until the page goes.
    auto granted = std::make_shared<bool>(false);
    gate->EventAccessGranted.Subscribe([granted] { *granted = true; });
    co_await engine::WaitUntil([granted] { return *granted; });

    auto* window = WindowManager::CreateConfirmationWindow("app/mrv", "app/delete_account_description",
                                                           "app/ok", "app/cancel_text");
    if (!window || !co_await window->WaitForDecision()) {
        co_return;
    }
    auto response = ApiManager::DeleteAccount();
    co_await response->WaitForCompletion();
    if (!response->IsSuccess()) {
        // The account stays signed in and nothing is shown.
        engine::Log::Warning("The account's deletion was not accepted (status " +
                             std::to_string(response->StatusCode) + ")");
        co_return;
    }
    // The delete control is hidden once the account is signed out, matching what Initialize does
    // for a page opened without an account.
    UserDataManager::LogOutOfAccount();
    if (auto* control = deleteButton.Get()) {
        control->SetActive(false);
    }
}

void AboutWindow::Dispose() {
    EventGoBack.Clear();
    EventGoToCredits.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

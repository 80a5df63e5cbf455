#include "accounts/windows/SignUpWindow.h"

#include "accounts/windows/WindowButtons.h"
#include "core/prefabs/PrefabCacher.h"

namespace marivel {

SignUpWindow* SignUpWindow::Create() {
    auto* window = PrefabCacher::CreateInstance<SignUpWindow>(TemplateName);
    if (window) {
        window->Initialize();
    }
    return window;
}

void SignUpWindow::Awake() {
    OnClick(_closeButton, this, [](SignUpWindow& w) { w.Close(); });
    OnClick(_signUpWithEmailButton, this, [](SignUpWindow& w) {
        w.EventContinueWithEmail.Invoke();
        w.Dispose();
    });
    SetActive(_signUpWithFacebookButton, true);
    OnClick(_signUpWithFacebookButton, this, [](SignUpWindow& w) { w.EventContinueWithFacebook.Invoke(); });
    SetActive(_signUpWithAppleId, false);
    OnClick(_requestSignInButton, this, [](SignUpWindow& w) {
        w.EventRequestSignInWindow.Invoke();
        w.Dispose();
    });
}

void SignUpWindow::OnClickAppleButton() {
    EventContinueWithAppleId.Invoke();
}

void SignUpWindow::Dispose() {
    EventContinueWithEmail.Clear();
    EventContinueWithFacebook.Clear();
    EventContinueWithAppleId.Clear();
    EventRequestSignInWindow.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

#include "accounts/windows/SignInWindow.h"

#include "accounts/windows/WindowButtons.h"
#include "core/prefabs/PrefabCacher.h"

namespace marivel {

SignInWindow* SignInWindow::Create() {
    auto* window = PrefabCacher::CreateInstance<SignInWindow>(TemplateName);
    if (window) {
        window->Initialize();
    }
    return window;
}

void SignInWindow::Awake() {
    OnClick(_closeButton, this, [](SignInWindow& w) { w.Close(); });
    OnClick(_goBackButton, this, [](SignInWindow& w) {
        w.EventGoBack.Invoke();
        w.Dispose();
    });
    OnClick(_signInWithEmailButton, this, [](SignInWindow& w) {
        w.EventContinueWithEmail.Invoke();
        w.Dispose();
    });
    SetActive(_signInWithFacebookButton, true);
    OnClick(_signInWithFacebookButton, this, [](SignInWindow& w) { w.EventContinueWithFacebook.Invoke(); });
    SetActive(_signInWithAppleId, false);
    OnClick(_requestSignUpButton, this, [](SignInWindow& w) {
        w.EventRequestSignUpWindow.Invoke();
        w.Dispose();
    });
}

void SignInWindow::OnClickAppleButton() {
    EventContinueWithAppleId.Invoke();
}

void SignInWindow::Dispose() {
    EventGoBack.Clear();
    EventContinueWithEmail.Clear();
    EventContinueWithFacebook.Clear();
    EventContinueWithAppleId.Clear();
    EventRequestSignUpWindow.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

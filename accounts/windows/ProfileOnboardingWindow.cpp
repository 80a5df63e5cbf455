/*
 * Builds the introduction window and turns its buttons into a continue followed by a close, or a
 * plain close. Awake plays the open sequence, and Initialize, called by Create, adds the button
 * listeners. Closing ends in Dispose, which drops the subscribers and destroys the object.
 */
#include "accounts/windows/ProfileOnboardingWindow.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/windows/DialogSequences.h"

namespace marivel {

ProfileOnboardingWindow* ProfileOnboardingWindow::Create() {
    auto* window = PrefabCacher::CreateInstance<ProfileOnboardingWindow>(TemplateName);
    if (window) {
        window->Initialize();
    }
    return window;
}

void ProfileOnboardingWindow::Awake() {
    DialogSequences::Open(_windowRectTransform.Get(), _darkBackground.Get());
}

void ProfileOnboardingWindow::Initialize() {
    // A repeated call does nothing: a second pair of listeners would raise EventContinue twice for
    // one click.
    if (subscribed_) {
        return;
    }
    subscribed_ = true;
    engine::Ref<ProfileOnboardingWindow> self(this);
    if (_continueButton) {
        _continueButton->onClick.AddListener([self] {
            if (self) {
                self->OnClickContinueButton();
            }
        });
    }
    if (_closeButton) {
        _closeButton->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
    }
}

void ProfileOnboardingWindow::OnClickContinueButton() {
    // Raised while the subscribers are still attached, since Close leads to Dispose, which clears
    // the event.
    EventContinue.Invoke();
    Close();
}

void ProfileOnboardingWindow::Close() {
    engine::Ref<ProfileOnboardingWindow> self(this);
    DialogSequences::Close(*this, _windowRectTransform.Get(), _darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
}

void ProfileOnboardingWindow::Dispose() {
    EventContinue.Clear();
    engine::Destroy(gameObject());
}

} // namespace marivel

/*
 * Offers sending again, starting over or cancelling, and plays the open sequence as soon as it
 * awakes. The first two raise their event and then call Close; cancel only closes.
 */
#include "accounts/windows/EmailConfirmationDidntWorkWindow.h"

#include "accounts/windows/WindowButtons.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/DialogSequences.h"

namespace marivel {

EmailConfirmationDidntWorkWindow* EmailConfirmationDidntWorkWindow::Create() {
    return PrefabCacher::CreateInstance<EmailConfirmationDidntWorkWindow>(TemplateName);
}

void EmailConfirmationDidntWorkWindow::Awake() {
    OnClick(_sendEmailAgainButton, this, [](EmailConfirmationDidntWorkWindow& w) {
        w.EventRequestSendEmailAgain.Invoke();
        w.Close();
    });
    OnClick(_startOverButton, this, [](EmailConfirmationDidntWorkWindow& w) {
        w.EventRequestStartOver.Invoke();
        w.Close();
    });
    OnClick(_cancelButton, this, [](EmailConfirmationDidntWorkWindow& w) { w.Close(); });
    DialogSequences::Open(_windowTransform.Get(), _darkBackground.Get());
}

void EmailConfirmationDidntWorkWindow::Close() {
    // The buttons go off first, so a second press during the close sequence cannot raise another
    // event or start another close.
    SetInteractable(_sendEmailAgainButton, false);
    SetInteractable(_startOverButton, false);
    SetInteractable(_cancelButton, false);
    engine::Ref<EmailConfirmationDidntWorkWindow> self(this);
    DialogSequences::Close(*this, _windowTransform.Get(), _darkBackground.Get(), [self] {
        // The object may already be gone when the sequence ends, so the reference is checked
        // before destroying it.
        if (self) {
            engine::DestroyImmediate(self->gameObject());
        }
    });
}

} // namespace marivel

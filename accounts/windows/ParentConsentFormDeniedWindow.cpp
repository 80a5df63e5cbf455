/*
 * Builds a notice whose two buttons both lead to Close, which gives the shared close sequence a
 * callback that disposes of the window.
 */
#include "accounts/windows/ParentConsentFormDeniedWindow.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/windows/DialogSequences.h"

namespace marivel {

ParentConsentFormDeniedWindow* ParentConsentFormDeniedWindow::Create() {
    return PrefabCacher::CreateInstance<ParentConsentFormDeniedWindow>(TemplateName);
}

void ParentConsentFormDeniedWindow::Awake() {
    engine::Ref<ParentConsentFormDeniedWindow> self(this);
    for (auto* button : {_closeButton.Get(), _continueButton.Get()}) {
        if (button) {
            button->onClick.AddListener([self] {
                if (self) {
                    self->Close();
                }
            });
        }
    }
}

void ParentConsentFormDeniedWindow::Close() {
    for (auto* button : {_closeButton.Get(), _continueButton.Get()}) {
        if (button) {
            // Both buttons go dead first, so a second click cannot start the close sequence again.
            button->setInteractable(false);
        }
    }
    // The callback tests this Ref before use, since a direct Dispose may have destroyed the window
    // by then.
    engine::Ref<ParentConsentFormDeniedWindow> self(this);
    DialogSequences::Close(*this, _windowRectTransform.Get(), _darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
}

void ParentConsentFormDeniedWindow::Dispose() {
    engine::Destroy(gameObject());
}

} // namespace marivel

/*
 * Runs the window from its open sequence to its removal. Awake wires the exit button and starts
 * the open sequence; Close starts the closing sequence, whose callback destroys the object.
 */
#include "core/links/OpenVersewellWindow.h"

#include "core/LocalizationManager.h"
#include "core/links/LinkManager.h"
#include "core/platform/PlatformServices.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/services/IProgressionNotifications.h"
#include "core/windows/DialogSequences.h"
#include "engine/ui/RectTransform.h"

namespace marivel {

OpenVersewellWindow* OpenVersewellWindow::Create() {
    return PrefabCacher::CreateInstance<OpenVersewellWindow>(TemplateName);
}

void OpenVersewellWindow::Awake() {
    if (_exitButton) {
        // The handler holds a checked handle instead of a bare pointer, so a click after the
        // window is gone does nothing.
        engine::Ref<OpenVersewellWindow> self(this);
        _exitButton->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
        if (LocalizationManager::IsTextRightToLeft()) {
            engine::RectTransform* rect = engine::RectOf(_exitButton->gameObject());
            // Only x changes; the button keeps its height in the panel.
            rect->setAnchoredPosition({RightToLeftExitX, rect->anchoredPosition().y});
        }
    }
    DialogSequences::Open(_windowTransform.Get(), _darkBackground.Get());
}

void OpenVersewellWindow::OpenURL() {
    PlatformServices::Browser().OpenURL(LinkManager::LinkByTitle(ReadingAppLinkTitle));
}

void OpenVersewellWindow::Close() {
    if (_openButton) {
        // Keeps the page from being opened by this button while the window is closing.
        _openButton->setInteractable(false);
    }
    engine::Ref<OpenVersewellWindow> self(this);
    DialogSequences::Close(*this, _windowTransform.Get(), _darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
    // Runs right after the closing sequence is started, not from its callback, so the pop-ups do
    // not depend on the window being disposed.
    Link<IProgressionNotifications>::Get().ShowNotifications();
}

void OpenVersewellWindow::Dispose() {
    engine::Destroy(gameObject());
}

} // namespace marivel

/*
 * Shows a header and description in a full-screen panel until its close button is pressed. Create
 * builds the template and sets the entry paths, Awake wires the button and plays the opening, and
 * Close plays the closing before Dispose destroys the object.
 */
#include "core/windows/FullScreenInfoWindow.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/windows/DialogSequences.h"

namespace marivel {

FullScreenInfoWindow* FullScreenInfoWindow::Create(const std::string& headerEntry,
                                                   const std::string& descriptionEntry) {
    auto* window = PrefabCacher::CreateInstance<FullScreenInfoWindow>(TemplateName);
    if (!window) {
        return nullptr;
    }
    // A template may lack either localizer; that text is then skipped and the window still opens.
    if (window->_headerLocalizer) {
        window->_headerLocalizer->SetEntryPath(headerEntry);
    }
    if (window->_descriptionLocalizer) {
        window->_descriptionLocalizer->SetEntryPath(descriptionEntry);
    }
    return window;
}

void FullScreenInfoWindow::Awake() {
    // The listener captures a reference that turns null with the window, not a bare this.
    engine::Ref<FullScreenInfoWindow> self(this);
    if (_closeButton) {
        _closeButton->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
    }
    DialogSequences::Open(_windowTransform.Get(), _darkBackground.Get());
}

void FullScreenInfoWindow::Close() {
    // Stops further clicks from starting a second closing sequence.
    if (_closeButton) {
        _closeButton->setInteractable(false);
    }
    engine::Ref<FullScreenInfoWindow> self(this);
    DialogSequences::Close(*this, _windowTransform.Get(), _darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
}

void FullScreenInfoWindow::Dispose() {
    engine::Destroy(gameObject());
}

} // namespace marivel

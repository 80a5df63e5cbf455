/*
 * Builds a yes-or-no window, records the answer and closes. A click stores the result, raises its
 * event and calls Close, which publishes the decision before the closing animation and destroys
 * the object after it. Waiting routines read the shared decision, not the window.
 */
#include "core/windows/ConfirmationWindow.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/windows/DialogSequences.h"

namespace marivel {

ConfirmationWindow* ConfirmationWindow::Create(const std::string& titleEntry,
                                               const std::string& descriptionEntry,
                                               const std::string& yesEntry, const std::string& noEntry) {
    auto* window = PrefabCacher::CreateInstance<ConfirmationWindow>(TemplateName);
    if (!window) {
        return nullptr;
    }
    // Pairs each localizer with a pointer to its text entry, so one loop handles all four and
    // skips those the template lacks.
    for (auto [localizer, entry] : {std::pair{window->_titleLocalizer.Get(), &titleEntry},
                                    std::pair{window->_descriptionLocalizer.Get(), &descriptionEntry},
                                    std::pair{window->_yesLocalizer.Get(), &yesEntry},
                                    std::pair{window->_noLocalizer.Get(), &noEntry}}) {
        if (localizer) {
            localizer->SetEntryPath(*entry);
        }
    }
    return window;
}

void ConfirmationWindow::Awake() {
    engine::Ref<ConfirmationWindow> self(this);
    if (_yesButton) {
        _yesButton->onClick.AddListener([self] {
            if (self) {
                self->OnClickedYesButton();
            }
        });
    }
    if (_noButton) {
        _noButton->onClick.AddListener([self] {
            if (self) {
                self->OnClickedNoButton();
            }
        });
    }
    DialogSequences::Open(_windowTransform.Get(), _darkBackground.Get());
}

void ConfirmationWindow::OnClickedYesButton() {
    // Set before the event is raised, so handlers can already read the answer.
    result = true;
    if (EventClickYesButton.Count() > 0) {
        EventClickYesButton.Invoke();
    }
    Close();
}

void ConfirmationWindow::OnClickedNoButton() {
    result = false;
    if (EventClickNoButton.Count() > 0) {
        EventClickNoButton.Invoke();
    }
    Close();
}

void ConfirmationWindow::Close() {
    // Disabled first, so a second click during the closing animation cannot change the answer.
    for (auto* button : {_yesButton.Get(), _noButton.Get()}) {
        if (button) {
            button->setInteractable(false);
        }
    }
    // Must come before DialogSequences::Close, which without a panel runs Dispose at once. A Close
    // without a click publishes the current result, false by default.
    decision_->result = result;
    decision_->finished = true;
    engine::Ref<ConfirmationWindow> self(this);
    DialogSequences::Close(*this, _windowTransform.Get(), _darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
}

void ConfirmationWindow::Dispose() {
    EventClickYesButton.Clear();
    EventClickNoButton.Clear();
    engine::Destroy(gameObject());
}

engine::Routine<bool> ConfirmationWindow::WaitForDecision() {
    // Passes the shared decision and a weak window reference to a static routine, so the routine
    // holds no pointer to this object.
    return Wait(decision_, engine::Ref<ConfirmationWindow>(this));
}

engine::Routine<bool> ConfirmationWindow::Wait(std::shared_ptr<Decision> decision,
                                               engine::Ref<ConfirmationWindow> window) {
    co_await engine::WaitUntil{[decision, window] { return decision->finished || !window; }};
    // A window destroyed unanswered leaves finished false, so the wait yields false.
    co_return decision->finished && decision->result;
}

} // namespace marivel

/*
 * Connects a button's click to a new parental gate and opens the link when that gate grants
 * access. Listen runs from both Awake and Start, and its flag keeps the click handler single.
 */
#include "core/links/ButtonLink.h"

#include "core/links/LinkManager.h"
#include "core/links/ParentConsentGate.h"

namespace marivel {

void ButtonLink::Awake() {
    Listen();
}

void ButtonLink::Start() {
    // A template sets the button's field after creation; listening starts then.
    Listen();
}

void ButtonLink::Listen() {
    if (listening_ || !_button) {
        return;
    }
    engine::Ref<ButtonLink> self(this);
    _button->onClick.AddListener([self] {
        if (self) {
            self->OnButtonClicked();
        }
    });
    listening_ = true;
}

void ButtonLink::OnButtonClicked() {
    auto gate = ParentConsentGate::Open();
    // The callback holds a copy of the title, so it does not depend on this button still existing.
    std::string title = _linkTitle;
    gate->EventAccessGranted.Subscribe([title] { LinkManager::OpenLinkByTitle(title); });
}

} // namespace marivel

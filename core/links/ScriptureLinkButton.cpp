/*
 * Passes the button's reference to the deep link manager and turns a failed gate into this
 * button's own event.
 */
#include "core/links/ScriptureLinkButton.h"

#include "core/DeepLinkManager.h"
#include "engine/core/Log.h"

namespace marivel {

void ScriptureLinkButton::OnClick() {
    DeepLinkManager* manager = DeepLinkManager::Instance();
    if (!manager) {
        engine::Log::Error("A reference was tapped, but there is no DeepLinkManager");
        return;
    }
    // The callback may outlive the button, so it checks the handle before raising the event.
    engine::Ref<ScriptureLinkButton> self(this);
    manager->OpenOtherApp(myLink, [self] {
        if (self) {
            self->OnParentalControlFailed.Invoke();
        }
    });
}

} // namespace marivel

#include "accounts/windows/ParentGateWindowLink.h"

#include "accounts/windows/ParentConsentFormWindow.h"
#include "core/links/IParentGateWindow.h"
#include "core/links/ParentConsentGate.h"
#include "engine/core/Log.h"

namespace marivel {

namespace {

// Each gate the app core asks for is one gate window whose answer it passes on.
struct ParentGateWindow : IParentGateWindow {
    std::shared_ptr<ParentConsentGate> Create() override {
        auto gate = std::make_shared<ParentConsentGate>();
        ParentConsentFormWindow* window = ParentConsentFormWindow::Create();
        if (!window) {
            // No answer can come, so the guarded action does not happen.
            engine::Log::Error("The parental gate window could not be built; the link stays closed");
            return gate;
        }
        window->EventAccessGranted.Subscribe([gate] { gate->EventAccessGranted.Invoke(); });
        window->EventAccessDenied.Subscribe([gate] { gate->EventAccessDenied.Invoke(); });
        return gate;
    }
};

} // namespace

void InstallParentGateWindow() {
    Link<IParentGateWindow>::Use(std::make_shared<ParentGateWindow>());
}

} // namespace marivel

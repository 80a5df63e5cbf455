#include "core/links/IParentGateWindow.h"

#include "core/links/ParentConsentGate.h"
#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltParentGateWindow : IParentGateWindow {
    bool IsNotBuilt() const override { return true; }
    std::shared_ptr<ParentConsentGate> Create() override {
        NotBuilt::Record("ParentConsentFormWindow.Create");
        // The shared list keeps the gate and its subscribers alive after the caller drops its
        // pointer.
        return ParentConsentGate::KeepUnanswered(std::make_shared<ParentConsentGate>());
    }
};
} // namespace

std::shared_ptr<IParentGateWindow> IParentGateWindow::MakeNotBuilt() {
    return std::make_shared<NotBuiltParentGateWindow>();
}

} // namespace marivel

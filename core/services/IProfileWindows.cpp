/*
 * Supplies the profile windows used until real ones are installed: both calls are recorded as text
 * and no window appears.
 */
#include "core/services/IProfileWindows.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltProfileWindows : IProfileWindows {
    // Makes Link::IsInstalled answer false while this object fills the slot.
    bool IsNotBuilt() const override { return true; }
    void CreateSignInWindow() override { NotBuilt::Record("ProfileWindowManager.CreateSignInWindow"); }
    void OpenProfileStartup() override { NotBuilt::Record("ProfileWindowManager.OpenProfileStartup()"); }
};
} // namespace

std::shared_ptr<IProfileWindows> IProfileWindows::MakeNotBuilt() {
    return std::make_shared<NotBuiltProfileWindows>();
}

} // namespace marivel

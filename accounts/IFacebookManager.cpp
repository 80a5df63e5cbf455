/*
 * Supplies an IFacebookManager that performs no sign-in or sign-out: each call is recorded by name
 * through NotBuilt, and IsNotBuilt lets callers recognise it.
 */
#include "accounts/IFacebookManager.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltFacebookManager : IFacebookManager {
    bool IsNotBuilt() const override { return true; }
    void LogOut() override { NotBuilt::Record("FacebookManager.LogOut"); }
    void LogIn() override { NotBuilt::Record("FacebookManager.Instance.LogIn()"); }
};
} // namespace

std::shared_ptr<IFacebookManager> IFacebookManager::MakeNotBuilt() {
    return std::make_shared<NotBuiltFacebookManager>();
}

} // namespace marivel

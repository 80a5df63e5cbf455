/*
 * Supplies an ISignInWindows that opens and closes nothing, recording each request under its
 * ProfileWindowManager name; a sign-in that ends here therefore completes its calls without any
 * window appearing.
 */
#include "accounts/ISignInWindows.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltSignInWindows : ISignInWindows {
    bool IsNotBuilt() const override { return true; }
    void CloseSignInAndSignUpPages() override {
        NotBuilt::Record("ProfileWindowManager.CloseSignInAndSignUpPages");
    }
    void DisplayLoadingSpinner() override { NotBuilt::Record("ProfileWindowManager.DisplayLoadingSpinner"); }
    void DisplayProfileWindow() override { NotBuilt::Record("ProfileWindowManager.DisplayProfileWindow"); }
};
} // namespace

std::shared_ptr<ISignInWindows> ISignInWindows::MakeNotBuilt() {
    return std::make_shared<NotBuiltSignInWindows>();
}

} // namespace marivel

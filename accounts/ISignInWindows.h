#pragma once

#include "core/registry/Link.h"

#include <memory>

namespace marivel {

// What the Facebook and Apple sign-ins need of the profile window flow (ProfileWindowManager):
// close the method windows, show the loading window, and end in the kid chooser (or the new-kid
// editor when the account has no kids).
struct ISignInWindows : LinkInterface {
    virtual void CloseSignInAndSignUpPages() = 0;
    virtual void DisplayLoadingSpinner() = 0;
    virtual void DisplayProfileWindow() = 0;

    static std::shared_ptr<ISignInWindows> MakeNotBuilt();
};

} // namespace marivel

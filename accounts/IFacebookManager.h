#pragma once

#include "core/registry/Link.h"

#include <memory>

namespace marivel {

// The social sign-in session (FacebookManager), ended when the parent signs out.
struct IFacebookManager : LinkInterface {
    virtual void LogOut() = 0;
    // Starts a Facebook sign-in; its outcome comes back through the profile window flow.
    virtual void LogIn() = 0;

    static std::shared_ptr<IFacebookManager> MakeNotBuilt();
};

} // namespace marivel

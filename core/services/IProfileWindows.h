#pragma once

#include "core/registry/Link.h"

#include <memory>

namespace marivel {

// The parent's profile windows (ProfileWindowManager) as the start-up opens them.
struct IProfileWindows : LinkInterface {
    virtual void CreateSignInWindow() = 0;
    // Starts the profile start-up flow on the global routine host.
    virtual void OpenProfileStartup() = 0;

    static std::shared_ptr<IProfileWindows> MakeNotBuilt();
};

} // namespace marivel

#pragma once

#include "core/registry/Link.h"

#include <memory>
#include <string>

namespace marivel {

// The in-app customer messaging service (CustomerMessaging), told who the signed-in user is.
struct ICustomerMessaging : LinkInterface {
    virtual void SetCurrentUser(const std::string& id) = 0;

    static std::shared_ptr<ICustomerMessaging> MakeNotBuilt();
};

} // namespace marivel

#include "accounts/api/ICustomerMessaging.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltCustomerMessaging : ICustomerMessaging {
    bool IsNotBuilt() const override { return true; }
    // The user's id is not part of the record: the record is logged.
    void SetCurrentUser(const std::string&) override { NotBuilt::Record("CustomerMessaging.SetCurrentUser"); }
};
} // namespace

std::shared_ptr<ICustomerMessaging> ICustomerMessaging::MakeNotBuilt() {
    return std::make_shared<NotBuiltCustomerMessaging>();
}

} // namespace marivel

/*
 * Supplies the placeholder for the user steps: both calls only leave a record with NotBuilt, and
 * IsNotBuilt lets callers tell it apart.
 */
#include "accounts/api/IApiUserSteps.h"

#include "accounts/records/Kid.h"
#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltApiUserSteps : IApiUserSteps {
    bool IsNotBuilt() const override { return true; }
    engine::Routine<> UserDetailsStep() override {
        NotBuilt::Record("UserDataManager.SetCurrentUserServerResponse");
        // With nothing to wait for, this still makes the body a coroutine.
        co_return;
    }
    void KidCreatedOnServer(const Kid& serverKid) override {
        NotBuilt::Record("UserDataManager.UpdateKidDataFromServer(" + serverKid.ToString() + ")");
    }
};
} // namespace

std::shared_ptr<IApiUserSteps> IApiUserSteps::MakeNotBuilt() {
    return std::make_shared<NotBuiltApiUserSteps>();
}

} // namespace marivel

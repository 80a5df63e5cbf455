#pragma once

#include "accounts/api/IApiUserSteps.h"
#include "accounts/records/Kid.h"

#include <functional>
#include <memory>

namespace testing_support {

// The REST client's user steps with the kid hand-over under the test's control; the
// user-details step does nothing.
struct FakeApiUserSteps : marivel::IApiUserSteps {
    std::function<void(const marivel::Kid&)> kidCreated;

    engine::Routine<> UserDetailsStep() override { co_return; }
    void KidCreatedOnServer(const marivel::Kid& serverKid) override {
        if (kidCreated) {
            kidCreated(serverKid);
        }
    }

    static void Install(std::function<void(const marivel::Kid&)> kidCreated) {
        auto fake = std::make_shared<FakeApiUserSteps>();
        fake->kidCreated = std::move(kidCreated);
        marivel::Link<marivel::IApiUserSteps>::Use(fake);
    }
};

} // namespace testing_support

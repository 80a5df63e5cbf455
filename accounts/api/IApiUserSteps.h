#pragma once

#include "core/registry/Link.h"
#include "engine/core/Routine.h"

#include <memory>

namespace marivel {

struct Kid;

// The steps of the user data manager that the REST client runs: the user-details step after
// every new token (waited for) and the hand-over of the kid of a create reply.
struct IApiUserSteps : LinkInterface {
    virtual engine::Routine<> UserDetailsStep() = 0;
    virtual void KidCreatedOnServer(const Kid& serverKid) = 0;

    static std::shared_ptr<IApiUserSteps> MakeNotBuilt();
};

} // namespace marivel

#pragma once

#include "core/registry/Link.h"
#include "engine/core/Routine.h"

#include <memory>

namespace marivel {

// The activities layer as the app core drives it.
struct IActivityService : LinkInterface {
    // Registers the four activity loaders, in their order, with the activity registry.
    virtual void RegisterActivityLoaders() = 0;
    // ActivityManager.StartActivity: the launch routine of a story's activity.
    virtual engine::Routine<> StartActivity(int storyId) = 0;

    static std::shared_ptr<IActivityService> MakeNotBuilt();
};

} // namespace marivel

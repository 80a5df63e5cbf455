#pragma once

#include "core/startup/IScheduledStartup.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace marivel {

// How the start-up list holds a step. A step that is also a scene object is
// held through its life token, so a step whose object was destroyed since it
// registered is skipped instead of called. Plain steps live for the process.
class StartupStep {
public:
    explicit StartupStep(IScheduledStartup* step);
    explicit StartupStep(std::shared_ptr<IScheduledStartup> owned);

    // The step, or null when its object was destroyed.
    IScheduledStartup* Get() const;
    bool IsSceneObject() const { return life_ != nullptr; }
    std::string Describe() const;

private:
    IScheduledStartup* step_;
    std::shared_ptr<engine::LifeToken> life_;
    std::shared_ptr<IScheduledStartup> owned_;
};

} // namespace marivel

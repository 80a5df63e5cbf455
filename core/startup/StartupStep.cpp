/*
 * Wraps a step and decides through Get whether it can still be called, using the life token when
 * the step is a scene object.
 */
#include "core/startup/StartupStep.h"

#include "engine/core/Component.h"

#include <typeinfo>

namespace marivel {

StartupStep::StartupStep(IScheduledStartup* step) : step_(step) {
    if (auto* object = dynamic_cast<engine::Object*>(step)) {
        life_ = object->Life();
    }
}

// step_ is declared before owned_, so the raw pointer is read before the shared pointer is moved
// away.
StartupStep::StartupStep(std::shared_ptr<IScheduledStartup> owned)
    : step_(owned.get()), owned_(std::move(owned)) {}

IScheduledStartup* StartupStep::Get() const {
    if (life_ && !life_->alive) {
        return nullptr;
    }
    return step_;
}

std::string StartupStep::Describe() const {
    if (auto* component = dynamic_cast<engine::Component*>(step_); component && Get()) {
        return component->TypeName();
    }
    return step_ ? "step" : "none";
}

} // namespace marivel

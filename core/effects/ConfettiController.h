#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace marivel {

// A one-shot confetti burst that celebrates a win (the activities' win shows, the challenge
// announcement). It wraps one particle effect whose child effects follow it. The owner keeps
// a handle: once the confetti has removed itself the handle reads as absent and the owner makes
// a new one for the next burst.
class ConfettiController : public engine::Component {
public:
    static constexpr double SecondsBeforeDestroy = 5.0;

    // Template data: the effect started and stopped.
    engine::Ref<engine::ParticleSystem> _particleSystem;

    // A new confetti from "ActivitiesConfettiController" at the root of the active scene,
    // not started; null (logged by the template service) when the template is not registered.
    static ConfettiController* Create();

    // Starts the effect with its children (again, when it is stopping).
    void Play();
    // Stops the emission (live particles finish) and removes the confetti one frame plus
    // 5 s later. A second call changes nothing: the first removal comes first.
    void ScheduleForDisposal();
    engine::Routine<> WaitToDestroy();

    std::string TypeName() const override { return "ConfettiController"; }
};

} // namespace marivel

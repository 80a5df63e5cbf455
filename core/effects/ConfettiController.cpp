/*
 * Runs the confetti's particle effect and later removes the whole object. The delayed removal is a
 * routine on the component itself, and it is scheduled even when no effect is set.
 */
#include "core/effects/ConfettiController.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace marivel {

ConfettiController* ConfettiController::Create() {
    return PrefabCacher::CreateInstance<ConfettiController>(PrefabCacherObjectNames::ConfettiController);
}

void ConfettiController::Play() {
    if (_particleSystem) {
        _particleSystem->Play(true);
    }
}

void ConfettiController::ScheduleForDisposal() {
    if (_particleSystem) {
        // StopEmitting leaves the particles already in the air, and the delay in WaitToDestroy
        // gives them time to finish.
        _particleSystem->Stop(true, engine::StopBehavior::StopEmitting);
    }
    StartRoutine(WaitToDestroy());
}

engine::Routine<> ConfettiController::WaitToDestroy() {
    co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{SecondsBeforeDestroy};
    engine::Destroy(gameObject());
}

} // namespace marivel

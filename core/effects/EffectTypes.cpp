// Component types of the shared effects that templates can name.
#include "core/effects/ConfettiController.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    engine::TypeRegistry::Register<ConfettiController>("ConfettiController")
        .Field("_particleSystem", &ConfettiController::_particleSystem)
        .Operation("Play", &ConfettiController::Play)
        .Operation("ScheduleForDisposal", &ConfettiController::ScheduleForDisposal);
});
} // namespace

} // namespace marivel

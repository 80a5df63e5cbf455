/*
 * Steps round a ring of eight animators, tapping the one it leaves and the one it enters; Start
 * must fill the ring first.
 */
#include "story/pages/PlanetAnimatinHandler.h"

#include "story/animation/SkeletonAnimatorController.h"

namespace marivel {

void PlanetAnimatinHandler::Start() {
    _animatorArray = {earth, mars, jupiter, saturn, uranus, neptune, mercury, venus};
}

void PlanetAnimatinHandler::NextPlanet() {
    SkeletonAnimatorController* current = _animatorArray[static_cast<std::size_t>(_animatorIndex)].Get();
    // Tested before anything changes, so a call during a transition leaves the index alone.
    if (current && current->IsMidTransition()) {
        return;
    }
    if (current) {
        current->TapAnimation();
    }
    // From the last slot, (7 + 1) % 8 gives 0, which is earth again.
    _animatorIndex = (_animatorIndex + 1) % static_cast<int>(_animatorArray.size());
    if (SkeletonAnimatorController* next = _animatorArray[static_cast<std::size_t>(_animatorIndex)].Get()) {
        next->TapAnimation();
    }
}

} // namespace marivel

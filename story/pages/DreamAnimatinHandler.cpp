/*
 * Taps four animators together and a second group six seconds later, ignoring new starts while
 * _isMidSequence is set or one of the four is in transition.
 */
#include "story/pages/DreamAnimatinHandler.h"

#include "story/animation/SkeletonAnimatorController.h"

namespace marivel {

void DreamAnimatinHandler::StartAnimation() {
    if (!dreamCloud || !hills || !sky || !fencedAnimals || _isMidSequence) {
        return;
    }
    for (auto* animator : {dreamCloud.Get(), hills.Get(), sky.Get(), fencedAnimals.Get()}) {
        if (animator->IsMidTransition()) {
            return;
        }
    }
    _isMidSequence = true;
    StartRoutine(Chain());
}

engine::Routine<> DreamAnimatinHandler::Chain() {
    for (const auto& animator : {dreamCloud, hills, sky, fencedAnimals}) {
        if (animator) {
            animator->TapAnimation();
        }
    }
    co_await engine::WaitForSeconds(6);
    // A copy is walked, so a tap that changes the list cannot disturb the loop.
    const auto startled = anamlesToStartle;
    for (const auto& animal : startled) {
        if (animal) {
            animal->TapAnimation();
        }
    }
    _isMidSequence = false;
}

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace marivel {

class SkeletonAnimatorController;

// A page where a dream cloud, the hills, the sky and the fenced animals react
// together and, six seconds later, the other animals are startled. Every tap
// goes through the animators' own refusal checks.
class DreamAnimatinHandler : public engine::Component {
public:
    std::vector<engine::Ref<SkeletonAnimatorController>> anamlesToStartle;
    engine::Ref<SkeletonAnimatorController> dreamCloud;
    engine::Ref<SkeletonAnimatorController> hills;
    engine::Ref<SkeletonAnimatorController> sky;
    engine::Ref<SkeletonAnimatorController> fencedAnimals;
    bool _isMidSequence = false;

    void StartAnimation();

    std::string TypeName() const override { return "DreamAnimatinHandler"; }

private:
    engine::Routine<> Chain();
};

} // namespace marivel

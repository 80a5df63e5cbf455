#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <string>

namespace marivel {

class SkeletonAnimatorController;

// A cycle of eight planets: each call taps the current planet and the next,
// and moves on by one (after the eighth back to the first).
class PlanetAnimatinHandler : public engine::Component {
public:
    engine::Ref<SkeletonAnimatorController> earth, mars, jupiter, saturn, uranus, neptune, mercury, venus;
    std::array<engine::Ref<SkeletonAnimatorController>, 8> _animatorArray{};
    int _animatorIndex = 0;

    void NextPlanet();

    std::string TypeName() const override { return "PlanetAnimatinHandler"; }

protected:
    void Start() override;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace marivel {

// Lets an animal picture wander about its spot: it walks to a random nearby point, pauses for a
// random time, turns to face its next point and walks again.
class InteractableAnimal : public engine::Component {
public:
    static constexpr float FlipTime = 0.2f;
    // The design data's distances and speeds are in world units of the original map; this
    // factor turns them into the map's units.
    static constexpr float UnitScale = 0.00776f;

    engine::Ref<engine::GameObject> animalArt;
    float wanderRadius = 1;
    float minPauseTime = 0;
    float maxPauseTime = 2;
    float speed = 1;
    bool artFacesRight = false;
    bool _moving = false;
    engine::Vec3 _targetPoint{};
    float _waitTime = 0;
    float _elapsedTime = 0;
    float _artScaleDir = 1;

    // One frame of the walk or pause (Update calls it with the frame's duration).
    void Step(float dt);
    engine::Vec3 NewWanderPoint() const;

    std::string TypeName() const override { return "InteractableAnimal"; }

protected:
    void Start() override;
    void Update() override;

private:
    bool turning_ = false;
};

} // namespace marivel

/*
 * Moves a picture through a two-state cycle driven by Step: walk straight to _targetPoint, then
 * pause. The cycle starts with a pause, and the next target is picked on arrival so that the turn
 * during the pause already knows which way to face.
 */
#include "map/InteractableAnimal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace marivel {

void InteractableAnimal::Start() {
    // Converted once, in place, so both fields hold map units from here on: a speed of 1 becomes
    // about 129.
    speed /= UnitScale;
    wanderRadius /= UnitScale;
    if (auto* art = animalArt.Get()) {
        const float x = art->transform().localScale().x;
        // The x scale that makes the art face right: with a scale of 1, art drawn facing left
        // gives -1.
        _artScaleDir = artFacesRight ? x : -x;
    }
    _targetPoint = NewWanderPoint();
}

engine::Vec3 InteractableAnimal::NewWanderPoint() const {
    // The animal's own place, in the space the picture walks in (its parent's), so it wanders
    // about its spot however the map is laid out.
    engine::Vec3 p = transform().position();
    if (auto* art = animalArt.Get(); art && art->parent()) {
        p = art->parent()->transform().InverseTransformPoint(p);
    }
    p.x += engine::Random::Range(-wanderRadius, wanderRadius);
    p.y += engine::Random::Range(-wanderRadius, wanderRadius);
    return p;
}

void InteractableAnimal::Update() {
    Step(engine::Time::deltaTime());
}

void InteractableAnimal::Step(float dt) {
    auto* art = animalArt.Get();
    if (!art) {
        return;
    }
    engine::Transform& t = art->transform();
    if (_moving) {
        engine::Vec3 to = _targetPoint - t.localPosition();
        const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        // A zero vector at the target avoids dividing by zero.
        const engine::Vec3 direction = length > 0.00001f ? to * (1.0f / length) : engine::Vec3{};
        t.setLocalPosition(t.localPosition() + direction * (speed * dt));
        engine::Vec3 left = _targetPoint - t.localPosition();
        const float distance = std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z);
        // Arrival means less than one step is left; the picture stays there rather than snapping
        // to the point.
        if (distance < speed * dt) {
            _targetPoint = NewWanderPoint();
            _moving = false;
        }
        return;
    }
    // Zero marks the start of a pause, when its length is drawn.
    if (_elapsedTime == 0) {
        _waitTime = engine::Random::Range(minPauseTime, maxPauseTime);
        turning_ = false;
    }
    _elapsedTime += dt;
    // The turn starts early enough to end with the pause: a 1 s wait turns at 0.8 s. A wait below
    // FlipTime turns on its first frame.
    if (!turning_ && _elapsedTime >= _waitTime - FlipTime) {
        turning_ = true;
        const float x = t.localPosition().x < _targetPoint.x ? _artScaleDir : -_artScaleDir;
        engine::Ref<engine::GameObject> picture(art);
        engine::Tweens::To<float>([picture] { return picture ? picture->transform().localScale().x : 0.0f; },
                                  [picture](float value) {
                                      if (auto* p = picture.Get()) {
                                          p->transform().setLocalScale({value, 1, 1});
                                      }
                                  },
                                  x, FlipTime)
            ->SetAliveCheck([picture] { return static_cast<bool>(picture); });
    }
    if (_elapsedTime >= _waitTime) {
        _elapsedTime = 0;
        _moving = true;
    }
}

} // namespace marivel

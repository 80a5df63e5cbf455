#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

#include <memory>

namespace engine {
class Sequence;
}

namespace marivel {

// Moves its object to a target point and back (by itself when it starts, or
// on demand from template bindings), mirroring the art at each turn.
class TweenBetween : public engine::Component {
public:
    float tweenTime = 5;
    engine::Ref<engine::GameObject> targetPoint;
    bool flipX = true;
    bool flipY = false;
    bool loop = true;
    bool yoyo = true;
    engine::Ease ease = engine::Ease::Linear;
    engine::Vec3 _targetPosition{};
    bool _preventExecuteOnStart = false;
    float _startDelay = 0;
    float _pauseTime = 0;
    engine::Vec3 _originalPosition{};
    std::shared_ptr<engine::Sequence> seq;

    void Start() override;
    // The automatic move to targetPoint (moved under this object's parent first).
    void Tween();
    // World move to the target, a pause, and back.
    void TweenToTransform(engine::GameObject* target);
    void TweenToTransformOnce(engine::GameObject* target);
    // Local move to the target (in the parent's space); back after a pause
    // with yoyo, at once without.
    void TweenToTransformLocal(engine::GameObject* target);
    void TweenToTransformLocalOnce(engine::GameObject* target);
    // Negates the local scale's x with flipX and its y with flipY.
    void FlipArt();
    std::string TypeName() const override { return "TweenBetween"; }

private:
    // A new empty sequence in seq, or nullptr while one plays or without a target.
    engine::Sequence* NewMove(engine::GameObject* target);
    engine::Vec3 InParentSpace(engine::GameObject* target) const;
};

} // namespace marivel

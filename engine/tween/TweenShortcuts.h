#pragma once

#include "engine/core/Math.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace engine {

class Transform;

// Tweens of a transform. Each targets the transform's object (for
// TweenManager::KillAll(object)) and dies silently when the object is destroyed.
// Rotations tween Euler angles (degrees) component by component.
class TweenShortcuts {
public:
    using Vec3Tween = std::shared_ptr<ValueTween<Vec3>>;
    using FloatTween = std::shared_ptr<ValueTween<float>>;
    using Vec3Punch = std::shared_ptr<PunchTween<Vec3>>;

    static Vec3Tween Move(Transform& transform, Vec3 worldEnd, double duration);
    static Vec3Tween MoveLocal(Transform& transform, Vec3 end, double duration);
    static FloatTween MoveLocalX(Transform& transform, float end, double duration);
    static FloatTween MoveLocalY(Transform& transform, float end, double duration);

    static Vec3Tween Scale(Transform& transform, Vec3 end, double duration);
    static Vec3Tween Scale(Transform& transform, float uniformEnd, double duration);
    static FloatTween ScaleX(Transform& transform, float end, double duration);
    static FloatTween ScaleY(Transform& transform, float end, double duration);

    static Vec3Tween Rotate(Transform& transform, Vec3 worldEulerEnd, double duration);
    static Vec3Tween RotateLocal(Transform& transform, Vec3 eulerEnd, double duration);

    static Vec3Punch PunchScale(Transform& transform, Vec3 punch, double duration, int vibrato = 10,
                                double elasticity = 1.0);
    static Vec3Punch PunchPosition(Transform& transform, Vec3 punch, double duration, int vibrato = 10,
                                   double elasticity = 1.0);
};

} // namespace engine

#pragma once

#include "engine/core/Math.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class SpriteRenderer;
class Transform;

// Tweens of a transform, a UI rectangle, a canvas group, a UI graphic or a
// sprite. Each targets the object it belongs to (for
// TweenManager::KillAll(object)). A transform tween dies silently when its
// object is destroyed; a component tween when its component is (alone or with
// its object). Rotate and RotateLocal tween Euler angles (degrees) component by
// component; the Quaternion forms take the shortest arc.
class TweenShortcuts {
public:
    using Vec2Tween = std::shared_ptr<ValueTween<Vec2>>;
    using Vec3Tween = std::shared_ptr<ValueTween<Vec3>>;
    using FloatTween = std::shared_ptr<ValueTween<float>>;
    using ColorTween = std::shared_ptr<ValueTween<Color>>;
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
    // Rotations along the shortest arc between the start and end orientations (quaternion
    // interpolation, written back as Euler angles each frame). The tween's value is the
    // progress 0..1; the last frame sets exactly the given Euler angles.
    static FloatTween RotateQuaternion(Transform& transform, Vec3 worldEulerEnd, double duration);
    static FloatTween RotateLocalQuaternion(Transform& transform, Vec3 eulerEnd, double duration);

    static Vec3Punch PunchScale(Transform& transform, Vec3 punch, double duration, int vibrato = 10,
                                double elasticity = 1.0);
    static Vec3Punch PunchPosition(Transform& transform, Vec3 punch, double duration, int vibrato = 10,
                                   double elasticity = 1.0);

    // The anchored position (the pivot's offset from the anchors) of a UI rectangle.
    static Vec2Tween AnchorPos(RectTransform& rect, Vec2 end, double duration);
    static FloatTween AnchorPosX(RectTransform& rect, float end, double duration);
    static FloatTween AnchorPosY(RectTransform& rect, float end, double duration);
    // The pivot (0..1 of the rectangle). The anchored position stays, so the
    // pivot point keeps its place and the rectangle moves about it.
    static Vec2Tween Pivot(RectTransform& rect, Vec2 end, double duration);

    // The alpha of a whole UI subtree.
    static FloatTween Fade(CanvasGroup& group, float end, double duration);
    // The colour's alpha of an image or text; red, green and blue stay as
    // they are at each frame.
    static FloatTween Fade(Graphic& graphic, float end, double duration);
    // All four channels of an image's or text's colour.
    static ColorTween Tint(Graphic& graphic, Color end, double duration);

    // The same for a sprite of the 2D world.
    static FloatTween Fade(SpriteRenderer& sprite, float end, double duration);
    static ColorTween Tint(SpriteRenderer& sprite, Color end, double duration);
};

} // namespace engine

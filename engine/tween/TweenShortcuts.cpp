#include "engine/tween/TweenShortcuts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// Ties a tween to the transform's object: its key and its lifetime.
template <typename TweenPtr> TweenPtr Bind(TweenPtr tween, Transform& transform) {
    GameObject& object = transform.gameObject();
    tween->SetTarget(&object).SetAliveCheck([life = object.Life()] { return life->alive; });
    return tween;
}

} // namespace

TweenShortcuts::Vec3Tween TweenShortcuts::Move(Transform& transform, Vec3 worldEnd, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<Vec3>([t] { return t->position(); }, [t](const Vec3& v) { t->setPosition(v); },
                                 worldEnd, duration),
                transform);
}

TweenShortcuts::Vec3Tween TweenShortcuts::MoveLocal(Transform& transform, Vec3 end, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<Vec3>([t] { return t->localPosition(); },
                                 [t](const Vec3& v) { t->setLocalPosition(v); }, end, duration),
                transform);
}

TweenShortcuts::FloatTween TweenShortcuts::MoveLocalX(Transform& transform, float end, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<float>([t] { return t->localPosition().x; },
                                  [t](float x) {
                                      Vec3 p = t->localPosition();
                                      p.x = x;
                                      t->setLocalPosition(p);
                                  },
                                  end, duration),
                transform);
}

TweenShortcuts::FloatTween TweenShortcuts::MoveLocalY(Transform& transform, float end, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<float>([t] { return t->localPosition().y; },
                                  [t](float y) {
                                      Vec3 p = t->localPosition();
                                      p.y = y;
                                      t->setLocalPosition(p);
                                  },
                                  end, duration),
                transform);
}

TweenShortcuts::Vec3Tween TweenShortcuts::Scale(Transform& transform, Vec3 end, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<Vec3>([t] { return t->localScale(); }, [t](const Vec3& v) { t->setLocalScale(v); },
                                 end, duration),
                transform);
}

TweenShortcuts::Vec3Tween TweenShortcuts::Scale(Transform& transform, float uniformEnd, double duration) {
    return Scale(transform, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

TweenShortcuts::FloatTween TweenShortcuts::ScaleX(Transform& transform, float end, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<float>([t] { return t->localScale().x; },
                                  [t](float x) {
                                      Vec3 s = t->localScale();
                                      s.x = x;
                                      t->setLocalScale(s);
                                  },
                                  end, duration),
                transform);
}

TweenShortcuts::FloatTween TweenShortcuts::ScaleY(Transform& transform, float end, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<float>([t] { return t->localScale().y; },
                                  [t](float y) {
                                      Vec3 s = t->localScale();
                                      s.y = y;
                                      t->setLocalScale(s);
                                  },
                                  end, duration),
                transform);
}

TweenShortcuts::Vec3Tween TweenShortcuts::Rotate(Transform& transform, Vec3 worldEulerEnd, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<Vec3>([t] { return t->eulerAngles(); },
                                 [t](const Vec3& v) { t->setEulerAngles(v); }, worldEulerEnd, duration),
                transform);
}

TweenShortcuts::Vec3Tween TweenShortcuts::RotateLocal(Transform& transform, Vec3 eulerEnd, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<Vec3>([t] { return t->localEulerAngles(); },
                                 [t](const Vec3& v) { t->setLocalEulerAngles(v); }, eulerEnd, duration),
                transform);
}

TweenShortcuts::Vec3Punch TweenShortcuts::PunchScale(Transform& transform, Vec3 punch, double duration,
                                                     int vibrato, double elasticity) {
    Transform* t = &transform;
    return Bind(Tweens::Punch<Vec3>([t] { return t->localScale(); },
                                    [t](const Vec3& v) { t->setLocalScale(v); }, punch, duration, vibrato,
                                    elasticity),
                transform);
}

TweenShortcuts::Vec3Punch TweenShortcuts::PunchPosition(Transform& transform, Vec3 punch, double duration,
                                                        int vibrato, double elasticity) {
    Transform* t = &transform;
    return Bind(Tweens::Punch<Vec3>([t] { return t->localPosition(); },
                                    [t](const Vec3& v) { t->setLocalPosition(v); }, punch, duration, vibrato,
                                    elasticity),
                transform);
}

} // namespace engine

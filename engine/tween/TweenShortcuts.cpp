/*
 * Builds tweens that are already tied to the object they change. A shortcut pairs a getter with a
 * setter for one property, hands them to Tweens::To or Tweens::Punch, and passes the result
 * through Bind, which sets the target key and the alive check. Transform shortcuts capture a plain
 * pointer and depend on that check, while component shortcuts go through ComponentTween, which
 * captures a Ref. Tweens that write the same property at the same time overwrite each other, and
 * the last one updated in a frame wins.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"

#include <functional>

namespace engine {

namespace {

// Ties a tween to the transform's object: its key and its lifetime.
template <typename TweenPtr> TweenPtr Bind(TweenPtr tween, Transform& transform) {
    GameObject& object = transform.gameObject();
    // The check asks what Life() returned and not the object itself, since it has to give an
    // answer after the object is destroyed.
    tween->SetTarget(&object).SetAliveCheck([life = object.Life()] { return life->alive; });
    // The setters return Tween&, so the original pointer is returned to keep the concrete tween
    // type for the caller.
    return tween;
}

// Ties a tween to a component: keyed by its object, alive while the component is.
template <typename TweenPtr, typename C> TweenPtr Bind(TweenPtr tween, const Ref<C>& component) {
    // Keyed by the game object, as transform tweens are, so one KillAll(object) reaches both
    // kinds.
    tween->SetTarget(component->gameObject()).SetAliveCheck([component] {
        return static_cast<bool>(component);
    });
    return tween;
}

// A tween of one value of a component through a getter and a setter of the
// component. Both go through the Ref, so even a path that skipped the alive
// check could not reach a destroyed component.
template <typename T, typename C, typename Get, typename Set>
std::shared_ptr<ValueTween<T>> ComponentTween(C& component, Get get, Set set, T end, double duration) {
    // The getter, the setter and the alive check each hold a copy of this Ref, so none of them
    // depends on the reference parameter after the call returns.
    const Ref<C> ref(&component);
    return Bind(Tweens::To<T>(
                    [ref, get] {
                        // With the component gone the getter answers T{}, such as 0 for a float,
                        // instead of reading through a null pointer.
                        C* c = ref.Get();
                        return c ? get(*c) : T{};
                    },
                    [ref, set](const T& value) {
                        if (C* c = ref.Get()) {
                            set(*c, value);
                        }
                    },
                    end, duration),
                ref);
}

} // namespace

TweenShortcuts::Vec3Tween TweenShortcuts::Move(Transform& transform, Vec3 worldEnd, double duration) {
    // The lambdas run long after this call and use the transform's address without a test of their
    // own. The alive check set by Bind is what stops them once the object is destroyed, so a
    // transform tween must not be returned without Bind.
    Transform* t = &transform;
    return Bind(Tweens::To<Vec3>([t] { return t->position(); }, [t](const Vec3& v) { t->setPosition(v); },
                                 worldEnd, duration),
                transform);
}

// Reads and writes the position relative to the parent, so the path follows a parent that moves
// during the tween.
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
                                      // The position is read afresh on each update and only x is
                                      // replaced, so a MoveLocalY can run at the same time. At (2,
                                      // 5, 0) a value of 3 writes (3, 5, 0).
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
                                      // Keeps the current x and z, the counterpart of MoveLocalX.
                                      Vec3 p = t->localPosition();
                                      p.y = y;
                                      t->setLocalPosition(p);
                                  },
                                  end, duration),
                transform);
}

// Writes all three axes, so it overrides or is overridden by a ScaleX or ScaleY running on the
// same transform.
TweenShortcuts::Vec3Tween TweenShortcuts::Scale(Transform& transform, Vec3 end, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<Vec3>([t] { return t->localScale(); }, [t](const Vec3& v) { t->setLocalScale(v); },
                                 end, duration),
                transform);
}

// All three axes reach the same end even from an uneven start: with uniformEnd 2, a scale of (1,
// 3, 1) ends at (2, 2, 2).
TweenShortcuts::Vec3Tween TweenShortcuts::Scale(Transform& transform, float uniformEnd, double duration) {
    return Scale(transform, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

TweenShortcuts::FloatTween TweenShortcuts::ScaleX(Transform& transform, float end, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<float>([t] { return t->localScale().x; },
                                  [t](float x) {
                                      // Reading the current scale first keeps y and z, including
                                      // changes made since the last update.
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
                                      // Only y is replaced, so this can run beside a ScaleX.
                                      Vec3 s = t->localScale();
                                      s.y = y;
                                      t->setLocalScale(s);
                                  },
                                  end, duration),
                transform);
}

// The angles are plain numbers here, with no wrap at 360: a start of 350 and an end of 10 pass
// through 180. Use RotateQuaternion where the turn should take the short way.
TweenShortcuts::Vec3Tween TweenShortcuts::Rotate(Transform& transform, Vec3 worldEulerEnd, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<Vec3>([t] { return t->eulerAngles(); },
                                 [t](const Vec3& v) { t->setEulerAngles(v); }, worldEulerEnd, duration),
                transform);
}

// Same numeric path as Rotate, but on the angles relative to the parent.
TweenShortcuts::Vec3Tween TweenShortcuts::RotateLocal(Transform& transform, Vec3 eulerEnd, double duration) {
    Transform* t = &transform;
    return Bind(Tweens::To<Vec3>([t] { return t->localEulerAngles(); },
                                 [t](const Vec3& v) { t->setLocalEulerAngles(v); }, eulerEnd, duration),
                transform);
}

namespace {
// Progress 0..1 drives a slerp between the orientation found when the tween starts (after
// its delay) and the end orientation.
TweenShortcuts::FloatTween QuaternionTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                                           double duration) {
    // The two ends of the turn. The getter writes from and the setter reads it; as they are
    // separate function objects, they share one Arc through a shared_ptr.
    struct Arc {
        Quaternion from, to;
    };
    // The identity is a placeholder until the getter runs; the end orientation is fixed here, when
    // the tween is created.
    auto arc = std::make_shared<Arc>(Arc{Quaternion::Identity(), Quaternion::FromEuler(end)});
    auto tween = Tweens::To<float>(
        [arc, get] {
            // The request for a start value doubles as the moment to record the starting
            // orientation. The value returned is the start of the progress, 0, not an angle.
            arc->from = Quaternion::FromEuler(get());
            return 0.0f;
        },
        [arc, set, end](const float& progress) {
            // The caller's angles are written as given, because converting the slerp result back
            // could yield other angles for the same orientation. An ease that goes beyond 1 on its
            // way is held at the end orientation too.
            if (progress >= 1.0f) {
                set(end);
                return;
            }
            set(Quaternion::Slerp(arc->from, arc->to, progress).ToEuler());
        },
        1.0f, duration);
    // Still without a target and an alive check; both callers add them through Bind.
    return tween;
}
} // namespace

// For a turn about one axis from 350 to 10 degrees this goes 20 degrees through 0, where Rotate
// goes 340 degrees back.
TweenShortcuts::FloatTween TweenShortcuts::RotateQuaternion(Transform& transform, Vec3 worldEulerEnd,
                                                            double duration) {
    Transform* t = &transform;
    return Bind(QuaternionTween([t] { return t->eulerAngles(); }, [t](Vec3 v) { t->setEulerAngles(v); },
                                worldEulerEnd, duration),
                transform);
}

// Takes its start from the local Euler angles and writes the results there, so the arc is relative
// to the parent.
TweenShortcuts::FloatTween TweenShortcuts::RotateLocalQuaternion(Transform& transform, Vec3 eulerEnd,
                                                                 double duration) {
    Transform* t = &transform;
    return Bind(QuaternionTween([t] { return t->localEulerAngles(); },
                                [t](Vec3 v) { t->setLocalEulerAngles(v); }, eulerEnd, duration),
                transform);
}

// Works on the whole local scale, so it should not overlap with another scale tween of the same
// transform.
TweenShortcuts::Vec3Punch TweenShortcuts::PunchScale(Transform& transform, Vec3 punch, double duration,
                                                     int vibrato, double elasticity) {
    Transform* t = &transform;
    return Bind(Tweens::Punch<Vec3>([t] { return t->localScale(); },
                                    [t](const Vec3& v) { t->setLocalScale(v); }, punch, duration, vibrato,
                                    elasticity),
                transform);
}

// The punch is given in the parent's space, as it acts on the local position. It shares that
// property with the Move shortcuts.
TweenShortcuts::Vec3Punch TweenShortcuts::PunchPosition(Transform& transform, Vec3 punch, double duration,
                                                        int vibrato, double elasticity) {
    Transform* t = &transform;
    return Bind(Tweens::Punch<Vec3>([t] { return t->localPosition(); },
                                    [t](const Vec3& v) { t->setLocalPosition(v); }, punch, duration, vibrato,
                                    elasticity),
                transform);
}

// Sets both coordinates on each update; use AnchorPosX and AnchorPosY together when the axes need
// different durations or eases.
TweenShortcuts::Vec2Tween TweenShortcuts::AnchorPos(RectTransform& rect, Vec2 end, double duration) {
    return ComponentTween<Vec2>(
        rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vec2& v) { r.setAnchoredPosition(v); }, end, duration);
}

TweenShortcuts::FloatTween TweenShortcuts::AnchorPosX(RectTransform& rect, float end, double duration) {
    return ComponentTween<float>(
        rect, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float x) {
            // y is read at the time of writing, so an AnchorPosY running alongside keeps its
            // progress.
            r.setAnchoredPosition({x, r.anchoredPosition().y});
        },
        end, duration);
}

TweenShortcuts::FloatTween TweenShortcuts::AnchorPosY(RectTransform& rect, float end, double duration) {
    return ComponentTween<float>(
        rect, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float y) {
            // Only y changes: at (10, 40) a value of 25 writes (10, 25).
            r.setAnchoredPosition({r.anchoredPosition().x, y});
        },
        end, duration);
}

TweenShortcuts::Vec2Tween TweenShortcuts::Pivot(RectTransform& rect, Vec2 end, double duration) {
    return ComponentTween<Vec2>(
        rect, [](RectTransform& r) { return r.pivot(); },
        [](RectTransform& r, const Vec2& v) { r.setPivot(v); }, end, duration);
}

// Changes the group's own alpha and leaves the colours of its graphics alone, so a Fade or Tint of
// a graphic inside can run alongside.
TweenShortcuts::FloatTween TweenShortcuts::Fade(CanvasGroup& group, float end, double duration) {
    return ComponentTween<float>(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, end,
        duration);
}

// Writes the alpha channel alone, so red, green and blue may be changed by other code meanwhile. A
// Tint of the same graphic writes alpha as well and conflicts with it.
TweenShortcuts::FloatTween TweenShortcuts::Fade(Graphic& graphic, float end, double duration) {
    return ComponentTween<float>(
        graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, end,
        duration);
}

// The alpha of end counts: going from alpha 1 to an end with alpha 0.5 gives 0.75 at half
// progress. Pass the current alpha in end to change only the hue.
TweenShortcuts::ColorTween TweenShortcuts::Tint(Graphic& graphic, Color end, double duration) {
    return ComponentTween<Color>(
        graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; }, end,
        duration);
}

// Touches only the sprite's alpha, and ends silently when the renderer is destroyed even if its
// object lives on.
TweenShortcuts::FloatTween TweenShortcuts::Fade(SpriteRenderer& sprite, float end, double duration) {
    return ComponentTween<float>(
        sprite, [](SpriteRenderer& s) { return s.color.a; },
        [](SpriteRenderer& s, float a) { s.color.a = a; }, end, duration);
}

// Replaces the sprite's whole colour on each update, so a change made to it elsewhere lasts only
// until the next one.
TweenShortcuts::ColorTween TweenShortcuts::Tint(SpriteRenderer& sprite, Color end, double duration) {
    return ComponentTween<Color>(
        sprite, [](SpriteRenderer& s) { return s.color; },
        [](SpriteRenderer& s, const Color& c) { s.color = c; }, end, duration);
}

} // namespace engine

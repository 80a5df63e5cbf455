/*
 * Moves an object between two points with tweens. Tween is the automatic path and makes one tween
 * towards targetPoint; the four TweenToTransform methods build a sequence on demand, each asking
 * NewMove first for an empty one. Only the automatic path calls FlipArt, at the end of each step;
 * the others leave the art as it is.
 */
#include "core/decor/TweenBetween.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace marivel {

void TweenBetween::Start() {
    if (!_preventExecuteOnStart) {
        Tween();
    }
}

void TweenBetween::Tween() {
    if (!targetPoint) {
        return;
    }
    // Once both share a parent, the target's local position is in the same space as this object's
    // own, which MoveLocal needs.
    targetPoint->SetParent(gameObject()->parent(), true);
    _targetPosition = targetPoint->transform().localPosition();
    engine::Ref<TweenBetween> self(this);
    // A loop count of -1 repeats without end; otherwise there is a single pass, which ends at the
    // target point.
    engine::TweenShortcuts::MoveLocal(transform(), _targetPosition, tweenTime)
        ->SetDelay(_startDelay)
        .SetLoops(loop ? -1 : 1, yoyo ? engine::LoopType::Yoyo : engine::LoopType::Restart)
        .SetEase(ease)
        .OnStepComplete([self] {
            if (self) {
                self->FlipArt();
            }
        });
}

void TweenBetween::FlipArt() {
    engine::Vec3 scale = transform().localScale();
    if (flipX) {
        scale.x = -scale.x;
    }
    if (flipY) {
        scale.y = -scale.y;
    }
    transform().setLocalScale(scale);
}

engine::Sequence* TweenBetween::NewMove(engine::GameObject* target) {
    // A request made while the previous sequence plays is dropped, not queued. Tween keeps nothing
    // in seq, so its move does not count here.
    if ((seq && seq->IsPlaying()) || target == nullptr) {
        return nullptr;
    }
    seq = engine::Tweens::NewSequence();
    return seq.get();
}

engine::Vec3 TweenBetween::InParentSpace(engine::GameObject* target) const {
    engine::Vec3 world = target->transform().position();
    engine::GameObject* parent = gameObject()->parent();
    // Without a parent, local space is world space. With an unrotated, unscaled parent at x 100, a
    // target at world x 130 gives local x 30.
    return parent ? parent->transform().InverseTransformPoint(world) : world;
}

void TweenBetween::TweenToTransform(engine::GameObject* target) {
    engine::Sequence* s = NewMove(target);
    if (!s) {
        return;
    }
    _originalPosition = transform().position();
    // The target's position is read now, so a target that moves later is not followed. With
    // tweenTime 5 and _pauseTime 2 the trip takes 5 + 2 + 5 = 12 seconds.
    s->Append(engine::TweenShortcuts::Move(transform(), target->transform().position(), tweenTime))
        .AppendInterval(_pauseTime)
        .Append(engine::TweenShortcuts::Move(transform(), _originalPosition, tweenTime));
}

void TweenBetween::TweenToTransformOnce(engine::GameObject* target) {
    if (engine::Sequence* s = NewMove(target)) {
        s->Append(engine::TweenShortcuts::Move(transform(), target->transform().position(), tweenTime));
    }
}

void TweenBetween::TweenToTransformLocal(engine::GameObject* target) {
    engine::Sequence* s = NewMove(target);
    if (!s) {
        return;
    }
    _originalPosition = transform().localPosition();
    s->Append(engine::TweenShortcuts::MoveLocal(transform(), InParentSpace(target), tweenTime));
    if (yoyo) {
        s->AppendInterval(_pauseTime)
            .Append(engine::TweenShortcuts::MoveLocal(transform(), _originalPosition, tweenTime));
    } else {
        // A move with a duration of 0 puts the object back in one step, without the pause.
        s->Append(engine::TweenShortcuts::MoveLocal(transform(), _originalPosition, 0));
    }
}

void TweenBetween::TweenToTransformLocalOnce(engine::GameObject* target) {
    engine::Sequence* s = NewMove(target);
    if (!s) {
        return;
    }
    _originalPosition = transform().localPosition();
    s->Append(engine::TweenShortcuts::MoveLocal(transform(), InParentSpace(target), tweenTime));
}

} // namespace marivel

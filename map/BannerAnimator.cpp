/*
 * Builds one tween sequence each time the component is enabled and keeps it so that disabling can
 * kill it. Tweens are placed by absolute time from the three durations, and the finishing callback
 * is appended last. The tween callbacks hold Refs, so they do nothing once their target is gone.
 */
#include "map/BannerAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "map/TitleScrollMap.h"

namespace marivel {

void BannerAnimator::OnEnable() {
    if (sequence_ && sequence_->IsActive()) {
        sequence_->Kill();
    }
    auto sequence = engine::Tweens::NewSequence();
    for (auto* logo : {logo1.Get(), logo3.Get()}) {
        if (logo) {
            // Hidden at once, so the logo starts from nothing; z stays 1.
            logo->transform().setLocalScale({0, 0, 1});
            auto in = engine::TweenShortcuts::Scale(logo->transform(), engine::Vec3{1, 1, 1}, logosInTime);
            in->SetEase(engine::Ease::OutBack);
            sequence->Join(in);
        }
    }
    engine::Ref<TitleScrollMap> target = banner;
    // Set now because the scroll tween starts only after logosInTime.
    if (auto* b = target.Get()) {
        b->ScrollOffset = 1;
    }
    auto scroll = engine::Tweens::FromTo<float>([target] { return target ? target->ScrollOffset : 0.0f; },
                                                [target](float value) {
                                                    if (auto* b = target.Get()) {
                                                        b->ScrollOffset = value;
                                                    }
                                                },
                                                1.0f, 0.0f, scrollTime);
    scroll->SetEase(engine::Ease::InOutQuad);
    // With the defaults the scroll runs from 0.6 s to 4.6 s.
    sequence->Insert(logosInTime, scroll);
    for (auto* logo : {logo1.Get(), logo3.Get()}) {
        if (logo) {
            auto out = engine::TweenShortcuts::Scale(logo->transform(), engine::Vec3{0, 0, 1}, logosOutTime);
            out->SetEase(engine::Ease::InBack);
            // With the defaults this starts at 4.6 s and ends at 5.1 s, matching Duration().
            sequence->Insert(logosInTime + scrollTime, out);
        }
    }
    engine::Ref<BannerAnimator> self(this);
    sequence->AppendCallback([self] {
        if (auto* animator = self.Get()) {
            animator->onFinished.Invoke();
        }
    });
    sequence_ = sequence;
}

void BannerAnimator::OnDisable() {
    if (sequence_ && sequence_->IsActive()) {
        sequence_->Kill();
    }
    sequence_.reset();
}

} // namespace marivel

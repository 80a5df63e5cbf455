/*
 * Builds the scale and fade tweens for opening and closing windows. Each opening reads the
 * window's current scale as its target, hides the window at scale 0, then queues the steps that
 * grow it past the target and settle it. The variants with a background start its fade at time 0,
 * so it runs beside or ahead of the window steps. Callers should open a window while it stands at
 * its resting scale.
 */
#include "core/transitions/AnimationSequences.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace marivel {

namespace {

using engine::TweenShortcuts;

// The target scale is passed in because the window is already at 0 when this runs. A scale of 2
// goes to 2.2, then settles at 2.
void AppendOpenSteps(engine::Sequence& sequence, engine::Transform& window, engine::Vec3 scale) {
    sequence.Append(TweenShortcuts::Scale(window, scale * AnimationSequences::Overshoot,
                                          AnimationSequences::StepDuration));
    sequence.Append(TweenShortcuts::Scale(window, scale, AnimationSequences::StepDuration));
}

} // namespace

std::shared_ptr<engine::Sequence>
AnimationSequences::PlayWindowOpenSequence(engine::Transform& windowTransform) {
    // Read before the next line zeroes it; in the other order the window would grow from 0 to 0.
    engine::Vec3 scale = windowTransform.localScale();
    windowTransform.setLocalScale({0, 0, 0});
    auto sequence = engine::Tweens::NewSequence();
    AppendOpenSteps(*sequence, windowTransform, scale);
    return sequence;
}

std::shared_ptr<engine::Sequence>
AnimationSequences::PlayWindowOpenSequence(engine::Transform& windowTransform,
                                           engine::CanvasGroup& darkBackground) {
    auto sequence = PlayWindowOpenSequence(windowTransform);
    darkBackground.alpha = 0;
    // Insert places the fade at time 0 beside the scale steps; Append would start it after the
    // window had opened.
    sequence->Insert(0, TweenShortcuts::Fade(darkBackground, 1.0f, 2 * StepDuration));
    return sequence;
}

std::shared_ptr<engine::Sequence> AnimationSequences::PlayWindowOpenSequenceWithWindowOpenDelay(
    engine::Transform& windowTransform, engine::CanvasGroup& darkBackground, float windowOpenDelay) {
    engine::Vec3 scale = windowTransform.localScale();
    windowTransform.setLocalScale({0, 0, 0});
    darkBackground.alpha = 0;
    auto sequence = engine::Tweens::NewSequence();
    // Appending continues after everything added so far, so the interval and
    // the window steps follow the fade.
    sequence->Insert(0, TweenShortcuts::Fade(darkBackground, 1.0f, StepDuration));
    // With a delay of 0.3 the fade ends at 0.25 s, the window starts at 0.55 s and is settled at
    // 1.05 s.
    if (windowOpenDelay > 0) {
        sequence->AppendInterval(windowOpenDelay);
    }
    AppendOpenSteps(*sequence, windowTransform, scale);
    return sequence;
}

std::shared_ptr<engine::Sequence>
AnimationSequences::PlayWindowCloseSequence(engine::Transform& windowTransform) {
    engine::Vec3 scale = windowTransform.localScale();
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(TweenShortcuts::Scale(windowTransform, scale * Overshoot, StepDuration));
    // The window is left at scale 0, so reopening the same transform needs its scale restored
    // first, or the opening would take 0 as its target.
    sequence->Append(TweenShortcuts::Scale(windowTransform, engine::Vec3{0, 0, 0}, StepDuration));
    return sequence;
}

std::shared_ptr<engine::Sequence>
AnimationSequences::PlayWindowCloseSequence(engine::Transform& windowTransform,
                                            engine::CanvasGroup& darkBackground) {
    auto sequence = PlayWindowCloseSequence(windowTransform);
    // Unlike the openings, this sets no starting alpha, so a background that is only partly faded
    // in doesn't jump to full before it fades.
    sequence->Insert(0, TweenShortcuts::Fade(darkBackground, 0.0f, 2 * StepDuration));
    return sequence;
}

} // namespace marivel

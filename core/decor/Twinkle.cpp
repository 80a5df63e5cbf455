/*
 * Blinks an image, a sprite or both by timed fades. Cycle waits for a random lit pause, calls
 * FadeOnce and goes round again without waiting for the fades, which finish through tween
 * callbacks. Twinkling is the shared switch: StartTwinkling sets it, OnDisable clears it and Cycle
 * tests it at the top of each round.
 */
#include "core/decor/Twinkle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"

namespace marivel {

void Twinkle::OnEnable() {
    if (!UIImageToTwinkle) {
        UIImageToTwinkle = GetComponent<engine::Image>();
    }
    if (!SpriteRendererToWinkle) {
        SpriteRendererToWinkle = GetComponent<engine::SpriteRenderer>();
    }
    if (twinkleWhenEnabled) {
        StartTwinkling();
    }
}

void Twinkle::StartTwinkling() {
    if (Twinkling) {
        return;
    }
    // Set before the routine starts, since Cycle ends at once when it finds the flag false.
    Twinkling = true;
    StartRoutine(Cycle());
}

engine::Routine<> Twinkle::Cycle() {
    while (Twinkling) {
        // With the defaults, 1 ± 0.25, the pause falls between 0.75 and 1.25 seconds.
        co_await engine::WaitForSeconds{engine::Random::Range(pauseTimeWhileLit - randomRangeForLit,
                                                              pauseTimeWhileLit + randomRangeForLit)};
        FadeOnce();
    }
}

// The fade-out, the unlit pause and the fade-in run as tweens beside the
// cycle's next lit pause; each dies with the component it fades.
void Twinkle::FadeOnce() {
    // Drawn once, so an image and a sprite faded together share the same unlit pause.
    const float unlit = engine::Random::Range(pauseTimeWhileUnlit - randomRangeForUnlit,
                                              pauseTimeWhileUnlit + randomRangeForUnlit);
    // Copied because the callbacks hold no reference to this component, which may be gone when
    // they run.
    const double fadeIn = fadeInFromTransparencyTime;
    if (engine::Ref<engine::Image> image = UIImageToTwinkle) {
        engine::TweenShortcuts::Fade(*image, 0.0f, fadeOutToTransparencyTime)
            ->SetEase(engine::Ease::Linear)
            .OnComplete([image, unlit, fadeIn] {
                if (image) {
                    engine::TweenShortcuts::Fade(*image, 1.0f, fadeIn)
                        ->SetEase(engine::Ease::Linear)
                        .SetDelay(unlit);
                }
            });
    }
    if (engine::Ref<engine::SpriteRenderer> sprite = SpriteRendererToWinkle) {
        engine::TweenShortcuts::Tint(*sprite, TwinkleSpriteRendererToColor, fadeOutToTransparencyTime)
            ->OnComplete([sprite, unlit, fadeIn] {
                if (sprite) {
                    // The sprite comes back to white, not to a tint it had before.
                    engine::TweenShortcuts::Tint(*sprite, engine::Color::White(), fadeIn)->SetDelay(unlit);
                }
            });
    }
}

} // namespace marivel

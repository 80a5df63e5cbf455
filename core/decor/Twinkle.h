#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class SpriteRenderer;
} // namespace engine

namespace marivel {

// Makes a UI image or a sprite blink: lit for a while, a fade out, dark for a
// while, a fade back in, with random jitter on both pauses.
class Twinkle : public engine::Component {
public:
    float pauseTimeWhileLit = 1;
    float randomRangeForLit = 0.25f;
    float pauseTimeWhileUnlit = 1;
    float randomRangeForUnlit = 0.25f;
    float fadeOutToTransparencyTime = 0.25f;
    float fadeInFromTransparencyTime = 0.25f;
    bool twinkleWhenEnabled = true;
    bool Twinkling = false;
    // Default to the image and sprite renderer of this object when not set.
    engine::Ref<engine::Image> UIImageToTwinkle;
    engine::Ref<engine::SpriteRenderer> SpriteRendererToWinkle;
    // The colour the sprite dims to.
    engine::Color TwinkleSpriteRendererToColor{1, 1, 1, 0};

    bool isSpriteRenderer() const { return static_cast<bool>(SpriteRendererToWinkle); }

    void OnEnable() override;
    // Disabling stops the cycle and clears Twinkling, so a later enable
    // (with twinkleWhenEnabled) starts it again.
    void OnDisable() override { Twinkling = false; }
    // Starts the cycle unless it runs already.
    void StartTwinkling();
    std::string TypeName() const override { return "Twinkle"; }

private:
    engine::Routine<> Cycle();
    void FadeOnce();
};

} // namespace marivel

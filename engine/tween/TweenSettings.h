#pragma once

#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a new tween starts with when its creator does not say otherwise.
struct TweenSettings {
    // Value tweens and punches; sequences run their own timeline linearly.
    Ease defaultEase = Ease::OutQuad;
    LoopType defaultLoopType = LoopType::Restart;
    bool defaultUnscaledTime = false;
};

} // namespace engine

#pragma once

#include <memory>

namespace engine {
class CanvasGroup;
class Sequence;
class Transform;
} // namespace engine

namespace marivel {

// The open and close tweens shared by the app's windows and pop-ups, so they
// all pop in and out alike. Each returns its sequence, already playing; the
// caller may add a completion callback (windows destroy themselves in the
// close sequence's). `darkBackground` is the window's dimming layer.
class AnimationSequences {
public:
    static constexpr double StepDuration = 0.25;
    static constexpr float Overshoot = 1.1f;

    // From scale 0 to 1.1 × the window's scale, then back to its scale: 0.5 s.
    static std::shared_ptr<engine::Sequence> PlayWindowOpenSequence(engine::Transform& windowTransform);
    // The same, with the background fading from 0 to 1 over the whole 0.5 s.
    static std::shared_ptr<engine::Sequence> PlayWindowOpenSequence(engine::Transform& windowTransform,
                                                                    engine::CanvasGroup& darkBackground);
    // The background fades in over 0.25 s first; the window opens after a
    // further `windowOpenDelay` seconds (none when it is 0 or less).
    static std::shared_ptr<engine::Sequence>
    PlayWindowOpenSequenceWithWindowOpenDelay(engine::Transform& windowTransform,
                                              engine::CanvasGroup& darkBackground, float windowOpenDelay);
    // From the window's scale to 1.1 × that scale, then to 0: 0.5 s.
    static std::shared_ptr<engine::Sequence> PlayWindowCloseSequence(engine::Transform& windowTransform);
    // The same, with the background fading to 0 over the whole 0.5 s.
    static std::shared_ptr<engine::Sequence> PlayWindowCloseSequence(engine::Transform& windowTransform,
                                                                     engine::CanvasGroup& darkBackground);
};

} // namespace marivel

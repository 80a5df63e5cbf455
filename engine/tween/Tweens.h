#pragma once

#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

// Creates tweens and hands them to the TweenManager, which starts them at its
// next update. Each takes the default easing of the manager's settings.
//
//   auto fade = Tweens::To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.25);
//   fade->SetEase(Ease::InCubic).OnComplete([] { ... });
class Tweens {
public:
    template <typename T>
    static std::shared_ptr<ValueTween<T>> To(std::type_identity_t<std::function<T()>> getter,
                                             std::type_identity_t<std::function<void(const T&)>> setter,
                                             T end, double duration) {
        auto tween =
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end), duration);
        TweenManager::Instance().Add(tween);
        return tween;
    }

    // From a given start value instead of the current one.
    template <typename T>
    static std::shared_ptr<ValueTween<T>> FromTo(std::type_identity_t<std::function<T()>> getter,
                                                 std::type_identity_t<std::function<void(const T&)>> setter,
                                                 T start, T end, double duration) {
        auto tween = To<T>(std::move(getter), std::move(setter), std::move(end), duration);
        tween->From(std::move(start));
        return tween;
    }

    // Shakes the value along `punch` and back to where it was.
    template <typename T>
    static std::shared_ptr<PunchTween<T>> Punch(std::type_identity_t<std::function<T()>> getter,
                                                std::type_identity_t<std::function<void(const T&)>> setter,
                                                T punch, double duration, int vibrato = 10,
                                                double elasticity = 1.0) {
        auto tween = std::make_shared<PunchTween<T>>(std::move(getter), std::move(setter), std::move(punch),
                                                     duration, vibrato, elasticity);
        TweenManager::Instance().Add(tween);
        return tween;
    }

    static std::shared_ptr<Sequence> NewSequence() {
        auto sequence = std::make_shared<Sequence>();
        TweenManager::Instance().Add(sequence);
        return sequence;
    }

    // Calls `callback` once after `delay` seconds of tween time.
    static std::shared_ptr<Sequence> DelayedCall(double delay, Tween::Callback callback) {
        auto sequence = NewSequence();
        sequence->AppendInterval(delay).AppendCallback(std::move(callback));
        return sequence;
    }
};

} // namespace engine

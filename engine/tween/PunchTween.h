#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenArithmetic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace engine {

// Shakes a value away from its start along `punch` and lets it settle back,
// ending exactly on the start value.
//
// The motion swings through max(1, vibrato) extremes, evenly spaced in time,
// with a sine-shaped move between neighbours. The first swing reaches the full
// punch; each later one is smaller (linear decay). Swings to the opposite side
// reach `elasticity` (0..1) of their size, so elasticity 0 never passes the
// start. Vibrato 0 or 1 with elasticity 0 goes out once and comes back.
template <typename T> class PunchTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PunchTween(Getter getter, Setter setter, T punch, double duration, int vibrato, double elasticity)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), punch_(std::move(punch)),
          vibrato_(std::max(0, vibrato)), elasticity_(std::clamp(elasticity, 0.0, 1.0)) {}

    const T& StartValue() const { return start_; }

    // The offset from the start, as a multiple of the punch, at progress f (0..1).
    static double Offset(double f, int vibrato, double elasticity) {
        if (!(f > 0.0) || f >= 1.0) {
            return 0.0;
        }
        const int swings = std::max(1, vibrato);
        const int segments = swings + 1;
        const double position = f * segments;
        const int segment = std::min(segments - 1, static_cast<int>(position));
        const double s = position - segment;
        const double from = Extreme(segment - 1, swings, elasticity);
        const double to = Extreme(segment, swings, elasticity);
        const double shaped = 0.5 - 0.5 * std::cos(std::numbers::pi * s);
        return from + (to - from) * shaped;
    }

protected:
    void Begin() override {
        if (getter_) {
            start_ = getter_();
        }
    }

    void Render(int loop, double local) override {
        if (!setter_) {
            return;
        }
        double f = Duration() > 0.0 ? local / Duration() : 1.0;
        if (IsBackward(loop)) {
            f = 1.0 - f;
        }
        const double offset = Offset(EaseAt(f), vibrato_, elasticity_);
        if (offset == 0.0) {
            setter_(start_);
            return;
        }
        using Arithmetic = TweenArithmetic<T>;
        setter_(Arithmetic::Add(start_, Arithmetic::Scale(punch_, static_cast<float>(offset))));
    }

private:
    // Extreme i of the swing (-1 and `swings` are the rest position).
    static double Extreme(int i, int swings, double elasticity) {
        if (i < 0 || i >= swings) {
            return 0.0;
        }
        const double size = static_cast<double>(swings - i) / swings;
        return i % 2 == 0 ? size : -size * elasticity;
    }

    Getter getter_;
    Setter setter_;
    T punch_;
    T start_{};
    int vibrato_;
    double elasticity_;
};

} // namespace engine

#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenArithmetic.h"

#include <functional>
#include <utility>

namespace engine {

// Tweens one value of type T (float, Vec2, Vec3, Color, or any type with a
// TweenArithmetic) through a getter and a setter.
//
// The start value is read through the getter when the tween starts (after
// its delay) unless From() gave one. At progress 0 and 1 the setter receives
// the start and end values exactly, never a rounded interpolation.
template <typename T> class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, double duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

    // Starts from this value instead of the current one.
    ValueTween& From(T start) {
        start_ = std::move(start);
        hasFrom_ = true;
        return *this;
    }

    // Valid once started; with SetRelative the end value is resolved then.
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    void Begin() override {
        if (!hasFrom_ && getter_) {
            start_ = getter_();
        }
        if (IsRelative()) {
            end_ = Arithmetic::Add(start_, end_);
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
        const double progress = EaseAt(f);
        if (GetLoopType() == LoopType::Incremental && loop > 0) {
            // Each loop carries on from where the previous one ended.
            const T shift = Arithmetic::Scale(Arithmetic::Subtract(end_, start_), static_cast<float>(loop));
            setter_(Interpolate(Arithmetic::Add(start_, shift), Arithmetic::Add(end_, shift), progress));
            return;
        }
        setter_(Interpolate(start_, end_, progress));
    }

private:
    using Arithmetic = TweenArithmetic<T>;

    static T Interpolate(const T& from, const T& to, double progress) {
        if (progress == 0.0) {
            return from;
        }
        if (progress == 1.0) {
            return to;
        }
        return Arithmetic::Add(
            from, Arithmetic::Scale(Arithmetic::Subtract(to, from), static_cast<float>(progress)));
    }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    bool hasFrom_ = false;
};

} // namespace engine

#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The easing curves. Each maps normalised time 0..1 to progress; progress is
// exactly 0 at time 0 and exactly 1 at time 1, and may leave 0..1 in between
// (Back overshoots, Elastic oscillates).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Shape parameters of the curves that have them.
struct EaseParams {
    static constexpr double kDefaultOvershoot = 1.70158;

    // Back: how far the curve pulls back and overshoots.
    double overshoot = kDefaultOvershoot;
    // Elastic: peak size of the oscillation (values below 1 act as 1).
    double amplitude = 1.0;
    // Elastic: length of one oscillation in normalised time; 0 or less picks
    // the curve's default (0.3, and 0.45 for InOutElastic).
    double period = 0.0;
};

class Easing {
public:
    static double Evaluate(Ease ease, double t, const EaseParams& params = {});

    // Names as template data writes them: "Linear", "OutQuad", "InExpo" and so on.
    static std::optional<Ease> FromName(std::string_view name);
    static std::string_view Name(Ease ease);
};

} // namespace engine

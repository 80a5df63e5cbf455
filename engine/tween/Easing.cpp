/*
 * Computes eased progress from normalised time and maps easing curves to and from their names.
 * Evaluate answers for both ends itself and hands only times strictly between 0 and 1 to Raw,
 * which picks the formula. Many In and InOut curves are made from the Out form by mirroring: In(t)
 * = 1 - Out(1 - t), and InOut plays each form at half size over half the time. One name table
 * serves lookups in both directions.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;

double Power(double t, int n) {
    double r = 1.0;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

double InPower(double t, int n) {
    return Power(t, n);
}
double OutPower(double t, int n) {
    return 1.0 - Power(1.0 - t, n);
}
// Two half-size power curves that meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t
// = 0.75 gives 1 - 0.25 / 2 = 0.875.
double InOutPower(double t, int n) {
    if (t < 0.5) {
        return Power(2.0, n - 1) * Power(t, n);
    }
    return 1.0 - Power(-2.0 * t + 2.0, n) / 2.0;
}

// Four parabolas, one per bounce. Since k is d squared, the first reaches 1 at t = 1 / d; each
// later one is centred on its dip and lifted so that it also starts and ends at 1. At t = 2 / d,
// for example, 0.5 squared + 0.75 = 1.
double OutBounce(double t) {
    constexpr double k = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return k * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

// The decaying sine that settles at 1; In and InOut are built by mirroring it.
double OutElastic(double t, double amplitude, double period) {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    double a = amplitude;
    double shift;
    // asin(1 / a) has no result for a below 1. With a = 1 it is a quarter turn, hence period / 4.
    if (a < 1.0) {
        a = 1.0;
        shift = period / 4.0;
    } else {
        // The shift makes the sine -1 / a at t = 0, so the curve starts at -1 + 1 = 0 whatever the
        // amplitude.
        shift = period / (2.0 * kPi) * std::asin(1.0 / a);
    }
    return a * std::pow(2.0, -10.0 * t) * std::sin((t - shift) * (2.0 * kPi) / period) + 1.0;
}

// The mirror of InBack, written out with u running from -1 to 0. A larger s raises the peak above
// 1.
double OutBack(double t, double s) {
    const double u = t - 1.0;
    return 1.0 + u * u * ((s + 1.0) * u + s);
}

// Negative while t is below s / (s + 1), about 0.63 for the default overshoot; the lowest point is
// then about -0.1.
double InBack(double t, double s) {
    return t * t * ((s + 1.0) * t - s);
}

double InOutBack(double t, double s) {
    // The usual widening of the overshoot for the two-sided curve.
    const double s2 = s * 1.525;
    if (t < 0.5) {
        const double u = 2.0 * t;
        return u * u * ((s2 + 1.0) * u - s2) / 2.0;
    }
    const double u = 2.0 * t - 2.0;
    return (u * u * ((s2 + 1.0) * u + s2) + 2.0) / 2.0;
}

// Expects t strictly inside 0..1. Some formulas miss the ends slightly, and the Circ roots would
// turn negative outside the range.
double Raw(Ease ease, double t, const EaseParams& p) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    // Gives 2^-10, about 0.001, at time 0 and not 0; Evaluate covers that end.
    case Ease::InExpo:
        return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo:
        return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
        return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc:
        return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
        return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                       : (std::sqrt(1.0 - (2.0 - 2.0 * t) * (2.0 - 2.0 * t)) + 1.0) / 2.0;
    case Ease::InBack:
        return InBack(t, p.overshoot);
    case Ease::OutBack:
        return OutBack(t, p.overshoot);
    case Ease::InOutBack:
        return InOutBack(t, p.overshoot);
    // OutElastic divides by the period, so 0 or less has to be replaced before the call.
    case Ease::InElastic: {
        const double period = p.period > 0.0 ? p.period : 0.3;
        return 1.0 - OutElastic(1.0 - t, p.amplitude, period);
    }
    case Ease::OutElastic:
        return OutElastic(t, p.amplitude, p.period > 0.0 ? p.period : 0.3);
    case Ease::InOutElastic: {
        const double period = p.period > 0.0 ? p.period : 0.45;
        return t < 0.5 ? (1.0 - OutElastic(1.0 - 2.0 * t, p.amplitude, period)) / 2.0
                       : (1.0 + OutElastic(2.0 * t - 1.0, p.amplitude, period)) / 2.0;
    }
    case Ease::InBounce:
        return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

struct NamedEase {
    std::string_view name;
    Ease ease;
};

// A new Ease needs a row here and a larger array size. Without the row FromName cannot find it and
// Name reports it as Linear.
constexpr std::array<NamedEase, 31> kNames{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

} // namespace

double Easing::Evaluate(Ease ease, double t, const EaseParams& params) {
    // Pinning the ends makes every tween land exactly on its start and end values.
    if (!(t > 0.0)) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    return Raw(ease, t, params);
}

// The match is exact, including case; an unknown name gives an empty result for the caller to
// handle.
std::optional<Ease> Easing::FromName(std::string_view name) {
    for (const auto& entry : kNames) {
        if (entry.name == name) {
            return entry.ease;
        }
    }
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
    for (const auto& entry : kNames) {
        if (entry.ease == ease) {
            return entry.name;
        }
    }
    return "Linear";
}

} // namespace engine

/*
 * Evaluates a curve through keys sorted by time. Evaluate first maps the time into the key range
 * with Wrap, then finds the two keys around it and blends their values and slopes. The search
 * relies on the sorted order, which the constructor establishes and AddKey preserves.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Both facing tangents get the slope of the line, which makes the cubic straight: from (0, 0) to
// (2, 10) the slope is 5. Keys at the same time get slope 0 instead of a division by zero.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    // lower_bound gives the first key not earlier than the new one, so it is either the key to
    // replace or the place to insert before.
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
        return;
    }
    keys_.insert(at, key);
}

// Maps a time outside the keys back into their range; needs at least one key. A time exactly on
// the last key is returned unchanged, even when looping.
float AnimationCurve::Wrap(float time) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    if (span <= 0.0f) {
        return first;
    }
    WrapMode mode;
    if (time < first) {
        mode = preWrap_;
    } else if (time > last) {
        mode = postWrap_;
    } else {
        return time;
    }
    switch (mode) {
    case WrapMode::Clamp:
        return std::clamp(time, first, last);
    case WrapMode::Loop: {
        // fmod keeps the sign of the time, hence the correction: with keys from 0 to 2, time 5
        // maps to 1, and -0.5 maps to 1.5.
        float offset = std::fmod(time - first, span);
        if (offset < 0.0f) {
            offset += span;
        }
        return first + offset;
    }
    case WrapMode::PingPong: {
        // One period is a pass forwards and one back: with keys from 0 to 2, time 3 lies in the
        // returning half and maps to 4 - 3 = 1.
        float offset = std::fmod(time - first, 2.0f * span);
        if (offset < 0.0f) {
            offset += 2.0f * span;
        }
        return first + (offset <= span ? offset : 2.0f * span - offset);
    }
    }
    return std::clamp(time, first, last);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // A NaN time would fail both end checks below and leave the search without a next key.
    if (keys_.size() == 1 || std::isnan(time)) {
        return keys_.front().value;
    }
    const float t = Wrap(time);
    if (t <= keys_.front().time) {
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // The first key after t; its predecessor starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float value, const Keyframe& k) { return value < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    // An infinite in tangent on the next key also makes a step; blended, it would yield infinity
    // or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    const double s = (t - a.time) / span;
    const double s2 = s * s;
    const double s3 = s2 * s;
    const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
    const double h10 = s3 - 2.0 * s2 + s;
    const double h01 = -2.0 * s3 + 3.0 * s2;
    const double h11 = s3 - s2;
    // Slopes are per second, so they are scaled by the segment's length. Halfway the weights are
    // 0.5, 0.125, 0.5 and -0.125; flat keys of 0 and 10 give 5 there, but 1.5625 at a quarter.
    return static_cast<float>(h00 * a.value + h10 * span * a.outTangent + h01 * b.value +
                              h11 * span * b.inTangent);
}

} // namespace engine

#pragma once

#include <vector>

namespace engine {

// One key of an animation curve: the value at a time and the slopes (value per
// second) on either side of it. An infinite out tangent holds the key's value
// until the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// What a curve gives before its first key and after its last.
enum class WrapMode {
    Clamp,    // the first or last key's value
    Loop,     // the keys repeat
    PingPong, // the keys repeat, every other pass backwards
};

// A curve of keys, evaluated by cubic Hermite interpolation between
// neighbouring keys. An empty curve evaluates to 0, a single key to its value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A curve flat at both keys, easing in and out between them.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts a key keeping the keys sorted by time; a key at an existing time replaces it.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    WrapMode PreWrapMode() const { return preWrap_; }
    WrapMode PostWrapMode() const { return postWrap_; }
    void SetPreWrapMode(WrapMode mode) { preWrap_ = mode; }
    void SetPostWrapMode(WrapMode mode) { postWrap_ = mode; }

private:
    float Wrap(float time) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::Clamp;
    WrapMode postWrap_ = WrapMode::Clamp;
};

} // namespace engine

#pragma once

#include <string>

namespace engine {

struct AnimationClip;

// The playing state of one clip of an Animation: its time, speed and whether
// it plays. Owned by the Animation; valid until the clip list changes.
class AnimationState {
public:
    explicit AnimationState(const AnimationClip& clip);

    const std::string& name() const;
    const AnimationClip& clip() const { return *clip_; }
    float length() const;

    // Seconds since the clip started, counting every pass of a looping clip.
    float time = 0;
    // Playback speed factor (1 normal, 0 frozen, negative backwards).
    float speed = 1;
    bool enabled = false;

    // Time as a fraction of the length (1.5 is half-way through the second pass).
    float normalizedTime() const;
    void setNormalizedTime(float value);

private:
    friend class Animation;
    const AnimationClip* clip_;
    std::string name_; // kept apart: the clip list may move while states are rebuilt
    float lastSampled_ = 0;
    bool fresh_ = true; // events at the very start fire at the first update
};

} // namespace engine

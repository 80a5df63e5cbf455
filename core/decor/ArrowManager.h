#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace marivel {

// An arrow that drops and bounces back up with a sound, on demand or when F
// is pressed.
class ArrowManager : public engine::Component {
public:
    float _animationStartPositionY = 184;
    float _animationEndPositionY = 135;
    std::shared_ptr<engine::AudioClip> _animationSound;
    // The object's audio player; the engine has no audio component, so the
    // arrow keeps its own source, made when it starts.
    std::unique_ptr<engine::AudioSource> _audio;

    ArrowManager();
    ~ArrowManager() override;
    void Start() override;
    void Update() override;
    // Down to the end y in 0.5 s (InExpo), then up to the start y in 0.7 s
    // (OutExpo); the sound plays at once.
    void animateArrow();
    std::string TypeName() const override { return "ArrowManager"; }
};

} // namespace marivel

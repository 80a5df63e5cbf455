#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <string>

namespace marivel::mixup {

// Plays the tutorial arrow's sound when the drawer's tutorial animation calls it. The clip is
// the cached catalog clip of `clipName`, taken when it first plays.
class ArrowSoundPlayer : public engine::Component {
public:
    std::string clipName;
    engine::AudioSource source;

    void PlayAudioClip();

    std::string TypeName() const override { return "ArrowSoundPlayer"; }
};

} // namespace marivel::mixup

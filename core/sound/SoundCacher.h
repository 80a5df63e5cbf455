#pragma once

#include "core/sound/SoundController.h"
#include "engine/core/Component.h"

namespace marivel {

// A screen's sound table: while the component is enabled its clips can be
// played by name through SoundController::PlaySound.
class SoundCacher : public engine::Component {
public:
    SoundController::ClipTable _localAudioClipsByName;

    std::string TypeName() const override { return "SoundCacher"; }

protected:
    void OnEnable() override { SoundController::AddToSoundCache(_localAudioClipsByName); }
    void OnDisable() override { SoundController::RemoveFromSoundCache(_localAudioClipsByName); }
};

} // namespace marivel

#pragma once

#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace marivel::story {

// Plays a set of clips once each at the main camera when a template binding
// calls PlayMyClip. The clips are named by catalog key and cached by the
// trigger's own asset manager while it is enabled.
class SoundEffectTrigger : public engine::Component {
public:
    std::vector<std::string> clipsToPlay;

    void PlayMyClip();

    std::string TypeName() const override { return "SoundEffectTrigger"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine<> CacheClips();
    std::unique_ptr<AssetManager> _assetManager;
};

} // namespace marivel::story

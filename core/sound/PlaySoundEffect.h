#pragma once

#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace marivel {

// Loads one catalog sound when first enabled and plays it on request, but
// not again while an earlier play of it may still be sounding. Buttons and
// events in templates call Play.
class PlaySoundEffect : public engine::Component {
public:
    std::string audioClipName;
    // App time (scaled seconds since start) of the last accepted play.
    double lastPlayTime = 0;

    void Play();

    std::string TypeName() const override { return "PlaySoundEffect"; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<AssetManager> _assetManager;
};

} // namespace marivel

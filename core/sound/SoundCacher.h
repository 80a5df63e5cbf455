#pragma once

#include "core/sound/SoundController.h"
#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/templates/ResourceRefs.h"

#include <string>
#include <vector>

namespace marivel {

// A screen's sound table: while the component is enabled its clips can be
// played by name through SoundController::PlaySound. Template data names the
// clips by catalog key; each joins the table when its load has completed.
class SoundCacher : public engine::Component {
public:
    struct Entry {
        std::string name;
        engine::AssetRef clip;
    };

    SoundController::ClipTable _localAudioClipsByName;
    std::vector<Entry> clips;

    std::string TypeName() const override { return "SoundCacher"; }

protected:
    void Awake() override;
    void OnEnable() override { SoundController::AddToSoundCache(_localAudioClipsByName); }
    void OnDisable() override { SoundController::RemoveFromSoundCache(_localAudioClipsByName); }
    void OnDestroy() override;

private:
    std::vector<engine::AssetHandle> _loads;
};

} // namespace marivel

#pragma once

#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace marivel {

// An ark built in two stages: each stage fades one group of sprites out and
// the next in, with building and time-passing sounds that follow the music
// switch. Each stage runs once per page visit.
class Story3ArkToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> stage1PFade;
    engine::Ref<engine::GameObject> stage2Permanent;
    engine::Ref<engine::GameObject> stage2PFade;
    engine::Ref<engine::GameObject> stage3Permanent;
    int _stage = 0;
    bool _ranStage1 = false;
    bool _ranStage2 = false;
    static constexpr float FADE_TIME = 1.0f;
    std::unique_ptr<AssetManager> _assetManager;

    void NextStage();
    void PlaySound(const std::string& soundFile);

    std::string TypeName() const override { return "Story3ArkToggle"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine<> CacheSounds();
    engine::Routine<> RunStage();
};

} // namespace marivel

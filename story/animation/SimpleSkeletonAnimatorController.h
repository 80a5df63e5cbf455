#pragma once

#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace marivel {

// Toggles several skeletons together between a looping idle clip and a
// looping tap clip, with one sound, without a design record. Back to idle
// once as many completions as there are skeletons have come in, counted over
// all of them together.
class SimpleSkeletonAnimatorController : public engine::Component {
public:
    std::vector<engine::Ref<engine::SkeletonAnimation>> animations;
    // The tap sound, by catalog key: cached while enabled, played once per tap.
    std::string audioClip;
    std::string tapAnimation = "tap";
    std::string idleAnimation = "idle";
    bool _isMidTransition = false;
    int _numberOfAnimationsFinished = 0;

    void TapAnimation();
    void PlayAnimation();
    void OnAnimationEnd(engine::TrackEntry& entry);

    std::string TypeName() const override { return "SimpleSkeletonAnimatorController"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayIdle();
    struct Handler {
        std::weak_ptr<engine::TrackEntry> entry;
        int id = 0;
    };
    std::vector<Handler> _handlers;
    std::unique_ptr<AssetManager> _assetManager;
};

} // namespace marivel

#pragma once

#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
} // namespace engine

namespace marivel {

class BannerAnimator;

// The title banner over the map, once, right after the first start-up of a run: two logos in the
// app's language while the map scrolls under the banner's control. It plays on the first start,
// then on every third start of a streak, and again after three days away.
class TitleScrollMap : public engine::Component {
public:
    int _showBannerAfterNStartUps = 3;
    int _showBannerAfterNDayesOfInactivity = 3;
    engine::Ref<engine::GameObject> _banner;
    engine::Ref<BannerAnimator> _animator;
    float ScrollOffset = 0;
    engine::Ref<engine::ScrollRect> _menuMapScroller;
    engine::Ref<engine::Image> _splashLogo1;
    engine::Ref<engine::Image> _splashLogo3;

    void RunStartupAnimationAndScroll();
    void BannerFinished();
    void GameManager_OnStartupComplete();

    std::string TypeName() const override { return "TitleScrollMap"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RemoveBanner();

    engine::Event<>::Id startupSubscription_ = 0;
    engine::AssetHandle logo1_;
    engine::AssetHandle logo3_;
};

} // namespace marivel

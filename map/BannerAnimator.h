#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/templates/EventList.h"

#include <memory>

namespace engine {
class GameObject;
class Sequence;
} // namespace engine

namespace marivel {

class TitleScrollMap;

// The title banner's animation: the logos grow in, the map scrolls from its far end back to its
// start (the banner's ScrollOffset from 1 to 0), the logos shrink away, then `onFinished` is
// raised (the template binds it to TitleScrollMap.BannerFinished). It plays once each time the
// component is enabled.
class BannerAnimator : public engine::Component {
public:
    engine::Ref<TitleScrollMap> banner;
    engine::Ref<engine::GameObject> logo1;
    engine::Ref<engine::GameObject> logo3;
    double logosInTime = 0.6;
    double scrollTime = 4.0;
    double logosOutTime = 0.5;
    engine::EventList onFinished;

    // The whole animation's length in seconds.
    double Duration() const { return logosInTime + scrollTime + logosOutTime; }

    std::string TypeName() const override { return "BannerAnimator"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::Sequence> sequence_;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Text;
}

namespace marivel {

// The three numbers of the map menu beside the challenges, awards and gems buttons: the
// current kid's completed challenges, earned stars and collected gem pieces. They follow
// every progress change once the app's start-up run has completed; before that the labels
// keep their template texts.
class CollectiblesButtons : public engine::Component {
public:
    engine::Ref<engine::Text> challengesNumLabel;
    engine::Ref<engine::Text> awardsNumLabel;
    engine::Ref<engine::Text> gemsNumLabel;

    void UpdateNumbers();
    void OnStartupComplete();

    std::string TypeName() const override { return "CollectiblesButtons"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Follow();
    void StopWaitingForStartup();

    int progressSubscription_ = 0;
    int startupSubscription_ = 0;
};

} // namespace marivel

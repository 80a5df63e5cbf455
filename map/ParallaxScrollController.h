#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ScrollRect;
}

namespace marivel {

// Makes its own scroll view follow a leader's normalised position, so layers of different widths
// move at different speeds. Without a leader set, it takes the scroll view of the first child of
// "ScrollCanvas", a direct child of this object's grandparent.
class ParallaxScrollController : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> leaderRect;
    engine::Ref<engine::ScrollRect> _myScrollRect;

    void UpdatePosition(engine::Vec2 newPosition);

    std::string TypeName() const override { return "ParallaxScrollController"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
    engine::Ref<engine::ScrollRect> listeningTo_;
};

} // namespace marivel

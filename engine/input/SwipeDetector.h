#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/TouchInput.h"

#include <optional>

namespace engine {

// Raises onSwipe for swipes (TouchInput's thresholds) in one direction, or
// any direction when `direction` is unset. With `requireStartOverThis` only
// swipes that began on this object or a child of it count.
class SwipeDetector : public Component {
public:
    std::optional<SwipeDirection> direction;
    bool requireStartOverThis = false;

    Event<const TouchFinger&> onSwipe;

    std::string TypeName() const override { return "SwipeDetector"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int subscription_ = 0;
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, tapping the
// one that is on keeps it on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off (with notification).
    void NotifyToggleOn(Toggle* toggle);
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

    std::string TypeName() const override { return "ToggleGroup"; }

private:
    std::vector<Toggle*> toggles_;
};

} // namespace engine

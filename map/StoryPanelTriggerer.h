#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace marivel {

// What the map icons' buttons call: opens the pop-up of the icon's story (not instant).
class StoryPanelTriggerer : public engine::Component {
public:
    void TriggerPanelManager(engine::GameObject* navIcon);

    std::string TypeName() const override { return "StoryPanelTriggerer"; }
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace marivel {

// Switches a list of objects on or off when a template binding calls SetActive.
class SetSceneObjectsActive : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool active = false;

    void SetActive();

    std::string TypeName() const override { return "SetSceneObjectsActive"; }
};

} // namespace marivel

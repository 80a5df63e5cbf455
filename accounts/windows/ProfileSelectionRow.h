#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace marivel {

// One row of the kid chooser's grid; its layout is template data.
class ProfileSelectionRow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ProfileSelectionRow";

    static ProfileSelectionRow* Create(engine::Transform* parentTransform);

    std::string TypeName() const override { return "ProfileSelectionRow"; }
};

} // namespace marivel

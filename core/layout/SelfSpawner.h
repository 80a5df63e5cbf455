#pragma once

#include "engine/core/Component.h"

#include <string>

namespace marivel {

// Replaces its own object, when it starts, by the template variant of the current layout
// direction when it was built for the other one.
class SelfSpawner : public engine::Component {
public:
    bool rightToLeft = false; // the direction this object was built for
    std::string spawnKey;     // the template registry's name of this object's template

    std::string TypeName() const override { return "SelfSpawner"; }

protected:
    void Start() override;
};

} // namespace marivel

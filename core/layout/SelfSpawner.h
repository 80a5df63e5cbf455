#pragma once

#include "engine/core/Component.h"

#include <string>

namespace marivel {

// Replaces its own object, when it starts, by the template variant of the current layout
// direction when it was built for the other one. The variant joins this object's parent as its
// last child. A plain object keeps the world position it was built at; a layout rectangle is
// placed by its own anchors in the new parent (built without a parent it has no rectangle to be
// placed in, so its world position means nothing), which puts a mirrored variant on the
// mirrored side.
class SelfSpawner : public engine::Component {
public:
    bool rightToLeft = false; // the direction this object was built for
    std::string spawnKey;     // the template registry's name of this object's template

    std::string TypeName() const override { return "SelfSpawner"; }

protected:
    void Start() override;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"

namespace marivel {

// Marks an object that exists for editing only: it destroys its object as soon as it is made.
class DestroyOutsideOfEditor : public engine::Component {
public:
    std::string TypeName() const override { return "DestroyOutsideOfEditor"; }

protected:
    void Awake() override;
};

} // namespace marivel

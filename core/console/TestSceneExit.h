#pragma once

#include "engine/core/Component.h"

#include <string>

namespace marivel {

// The test scene's way back: loads the map scene again.
class TestSceneExit : public engine::Component {
public:
    void BackToMap();

    std::string TypeName() const override { return "TestSceneExit"; }
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace marivel {

// Opens the debug options panel when one finger is held for 3 seconds in the top-left
// corner of the screen.
class DebugPanelGesture : public engine::Component {
public:
    static constexpr double HoldSeconds = 3.0;
    // The corner, as a share of the screen's height, on both axes.
    static constexpr float CornerShare = 0.12f;

    std::string TypeName() const override { return "DebugPanelGesture"; }

protected:
    void Update() override;

private:
    std::optional<int> finger_;
    double heldSince_ = 0;
    bool opened_ = false;
};

} // namespace marivel

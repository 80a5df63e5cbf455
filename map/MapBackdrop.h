#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace marivel {

// The map's sky: the screen's clear colour while the map exists, so no full-screen picture has
// to be drawn under it.
class MapBackdrop : public engine::Component {
public:
    engine::Color skyColor{0.55f, 0.77f, 0.94f, 1};

    std::string TypeName() const override { return "MapBackdrop"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Maps showing now (a replaced map may go after its successor came), and the colour to
    // give back when the last one goes.
    static inline int shown_ = 0;
    static inline engine::Color previous_{0, 0, 0, 1};
};

} // namespace marivel

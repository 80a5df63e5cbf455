#pragma once

#include "engine/core/Component.h"

namespace marivel {

// Lays its own view out for the device when it starts: on a phone the view spans its parent
// except a 130-unit strip on the side where the layout direction starts; on a tablet it fills
// its parent.
class ViewportSizeChanger : public engine::Component {
public:
    static constexpr float PhoneStrip = 130;

    void PhoneStart();
    void TabletStart();

    std::string TypeName() const override { return "ViewportSizeChanger"; }

protected:
    void Start() override;
};

} // namespace marivel

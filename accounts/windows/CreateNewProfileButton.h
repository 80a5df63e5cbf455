/*
 * Declares the tile as a component whose owner subscribes to EventClick and controls its
 * visibility.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace engine {
class Transform;
}

namespace marivel {

// The chooser's tile for a new kid.
class CreateNewProfileButton : public engine::Component {
public:
    static constexpr const char* TemplateName = "CreateNewProfileButton";

    engine::Ref<engine::Button> button;
    engine::Event<> EventClick;

    static CreateNewProfileButton* Create(engine::Transform* parentTransform);
    void SetVisible(bool value);
    // Only drops the subscribers; the game object stays until something else destroys it, such as
    // the chooser destroying its own object.
    void Dispose() { EventClick.Clear(); }

    std::string TypeName() const override { return "CreateNewProfileButton"; }

protected:
    void Awake() override;
};

} // namespace marivel

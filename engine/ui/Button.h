#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that runs its click listeners, in the order they were added,
// when tapped while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Runs the click listeners as a tap would (only while interactable).
    void Press();

    std::string TypeName() const override { return "Button"; }
};

} // namespace engine

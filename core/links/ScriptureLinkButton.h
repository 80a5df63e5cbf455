#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

#include <string>

namespace marivel {

// One button of the reference list: opens its reference behind the parental gate.
class ScriptureLinkButton : public engine::Component {
public:
    engine::Ref<engine::Text> myText;
    // The reference path after "/dazid/111/".
    std::string myLink;
    // Raised when the adult fails the gate.
    engine::Event<> OnParentalControlFailed;

    // Bound to the button's click in its template.
    void OnClick();

    std::string TypeName() const override { return "ScriptureLinkButton"; }
};

} // namespace marivel

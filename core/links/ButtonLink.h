#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <string>

namespace marivel {

// A menu button that opens a link by its title once an adult passes the parental gate.
// Every press opens its own gate; each granted gate opens the link once.
class ButtonLink : public engine::Component {
public:
    std::string _linkTitle;
    engine::Ref<engine::Button> _button;

    void OnButtonClicked();
    std::string TypeName() const override { return "ButtonLink"; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Listen();
    bool listening_ = false;
};

} // namespace marivel

#pragma once

#include "core/localization/JSONLocalizer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

#include <string>

namespace marivel {

// Shows the account's address and lets the parent ask the server whether it is confirmed. The
// didn't-work button opens a small dialog over this window.
class EmailConfirmationWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "EmailConfirmationWindow";

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _checkForConfirmationButton;
    engine::Ref<engine::Button> _didntWorkButton;
    // Its localised text holds "%s" where the address goes.
    engine::Ref<JSONLocalizer> _emailAddressDescription;

    engine::Event<> EventAccountConfirm;

    static EmailConfirmationWindow* Create(const std::string& emailAddress);
    void Initialize(const std::string& emailAddress);
    engine::Routine<> TryConfirmAccount();
    void Close() { Dispose(); }
    void Dispose();

    std::string TypeName() const override { return "EmailConfirmationWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace marivel {

// Sends the server's password-reset request for an address, then returns to the e-mail sign-in.
class ForgotPasswordWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ForgotPasswordWindow";

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _goBackButton;
    engine::Ref<engine::Button> _signUpButton; // the submit button
    engine::Ref<engine::InputField> _emailNameInput;

    static ForgotPasswordWindow* Create();
    // The submit button is on exactly when the trimmed address is not empty.
    void TestIfAbleToSubmit();
    engine::Routine<> CheckForgotEmail();
    void Close() { Dispose(); }
    void Dispose();

    std::string TypeName() const override { return "ForgotPasswordWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace marivel {

// First name, last name, e-mail address and password: creates the account on the server, signs
// in with it and opens the kid editor for the current kid.
class SignUpWithEmailWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "SignUpWithEmailWindow";

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _goBackButton;
    engine::Ref<engine::Button> _signUpButton;
    engine::Ref<engine::InputField> _firstNameInput;
    engine::Ref<engine::InputField> _lastNameInput;
    engine::Ref<engine::InputField> _emailNameInput;
    engine::Ref<engine::InputField> _passwordInput;

    engine::Event<> EventGoBack;

    static SignUpWithEmailWindow* Create();
    // The sign-up button is on exactly when both names and the password are filled and the
    // address field holds any text (its form is tested on the press).
    void TestIfAbleToSubmit();
    void OnClickSignUpButton();
    engine::Routine<> TrySignUp();
    void Close() { Dispose(); }
    void Dispose();

    std::string TypeName() const override { return "SignUpWithEmailWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace marivel {

// E-mail address and password: signs in, restores the account's kids and opens the profile
// window. Tab and Shift+Tab move through the navigation neighbours the template sets; Return or
// keypad Enter sends at once, whatever the state of the sign-in button.
class SignInWithEmailWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "SignInWithEmailWindow";

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _goBackButton;
    engine::Ref<engine::Button> _signInButton;
    engine::Ref<engine::Button> _forgotPasswordButton;
    engine::Ref<engine::InputField> _emailNameInput;
    engine::Ref<engine::InputField> _passwordInput;

    engine::Event<> EventGoBack;

    static SignInWithEmailWindow* Create();
    // The sign-in button is on exactly when the address is an e-mail address and the password
    // is filled.
    void TestIfAbleToSubmit();
    engine::Routine<> TrySignIn();
    void Close() { Dispose(); }
    void Dispose();

    std::string TypeName() const override { return "SignInWithEmailWindow"; }

protected:
    void Awake() override;
    void Update() override;
};

} // namespace marivel

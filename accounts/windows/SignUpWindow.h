#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace marivel {

// The sign-up method window: e-mail or Facebook, or a switch to signing in; it has no back
// button. The Apple button is hidden on creation and has no listener. Facebook leaves the window
// open; every other button closes it.
class SignUpWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "SignUpWindow";

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _signUpWithEmailButton;
    engine::Ref<engine::Button> _signUpWithFacebookButton;
    engine::Ref<engine::Button> _signUpWithAppleId;
    engine::Ref<engine::Button> _requestSignInButton;

    engine::Event<> EventContinueWithEmail;
    engine::Event<> EventContinueWithFacebook;
    engine::Event<> EventContinueWithAppleId;
    engine::Event<> EventRequestSignInWindow;

    static SignUpWindow* Create();
    void Initialize() {}
    void OnClickAppleButton();
    void Close() { Dispose(); }
    void Dispose();

    std::string TypeName() const override { return "SignUpWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace marivel {

// The sign-in method window: e-mail or Facebook, back, or a switch to signing up. The Apple
// button is hidden on creation and has no listener. Facebook leaves the window open; every other
// button closes it.
class SignInWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "SignInWindow";

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _goBackButton;
    engine::Ref<engine::Button> _signInWithEmailButton;
    engine::Ref<engine::Button> _signInWithFacebookButton;
    engine::Ref<engine::Button> _signInWithAppleId;
    engine::Ref<engine::Button> _requestSignUpButton;

    engine::Event<> EventGoBack;
    engine::Event<> EventContinueWithEmail;
    engine::Event<> EventContinueWithFacebook;
    engine::Event<> EventContinueWithAppleId;
    engine::Event<> EventRequestSignUpWindow;

    static SignInWindow* Create();
    void Initialize() {}
    void OnClickAppleButton();
    void Close() { Dispose(); }
    void Dispose();

    std::string TypeName() const override { return "SignInWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

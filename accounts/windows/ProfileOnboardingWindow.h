#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

namespace marivel {

// The introduction to creating a parent account, shown before the parental gate when the
// profile flow starts without an account. Its buttons stay active while it closes.
class ProfileOnboardingWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ProfileOnboardingWindow";

    engine::Ref<engine::GameObject> _windowRectTransform;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::CanvasGroup> _darkBackground;

    // Raised by Continue, before the window closes.
    engine::Event<> EventContinue;

    static ProfileOnboardingWindow* Create();
    void Initialize();
    void OnClickContinueButton();
    void Close();
    void Dispose();

    std::string TypeName() const override { return "ProfileOnboardingWindow"; }

protected:
    void Awake() override;

private:
    bool subscribed_ = false;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

namespace marivel {

// The notice shown when the chosen birth year is too recent. It appears at once and closes
// with the window close sequence.
class ParentConsentFormDeniedWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ParentConsentFormDeniedWindow";

    engine::Ref<engine::GameObject> _windowRectTransform;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::CanvasGroup> _darkBackground;

    static ParentConsentFormDeniedWindow* Create();
    void Close();
    void Dispose();

    std::string TypeName() const override { return "ParentConsentFormDeniedWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace marivel {

// The small dialog over the confirmation window: send again, start over or cancel. Each button
// closes it with the close animation; nothing in the flow listens to its events.
class EmailConfirmationDidntWorkWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "EmailConfirmationDidntWorkWindow";

    engine::Ref<engine::GameObject> _windowTransform;
    engine::Ref<engine::CanvasGroup> _darkBackground;
    engine::Ref<engine::Button> _sendEmailAgainButton;
    engine::Ref<engine::Button> _startOverButton;
    engine::Ref<engine::Button> _cancelButton;

    engine::Event<> EventRequestSendEmailAgain;
    engine::Event<> EventRequestStartOver;

    static EmailConfirmationDidntWorkWindow* Create();
    void Close();

    std::string TypeName() const override { return "EmailConfirmationDidntWorkWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

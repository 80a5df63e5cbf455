#pragma once

#include "core/windows/Window.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
}

namespace marivel {

// The credits page: the makers' names and three link buttons (set up by the template, each
// behind the parental gate), and the way back to the about page.
class CreditsWindow : public Window {
public:
    static constexpr const char* TemplateName = "CreditsWindow";

    engine::Ref<engine::Button> _backButton;
    engine::Event<> EventGoBack;

    static CreditsWindow* Create();
    void Initialize();
    void Dispose() override;

    std::string TypeName() const override { return "CreditsWindow"; }

protected:
    void OnDestroy() override { EventGoBack.Clear(); }
};

} // namespace marivel

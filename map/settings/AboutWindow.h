#pragma once

#include "core/windows/Window.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace marivel {

// The about page: back to the settings, on to the credits, and, for a signed-in parent, the
// account's deletion behind the parental gate and a confirmation.
class AboutWindow : public Window {
public:
    static constexpr const char* TemplateName = "AboutWindow";

    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _creditsButton;
    engine::Ref<engine::GameObject> deleteButton;

    engine::Event<> EventGoBack;
    engine::Event<> EventGoToCredits;

    static AboutWindow* Create();
    void Initialize();
    // The delete control's press: starts the deletion routine on the page.
    void OnDeleteAccount();
    void Dispose() override;

    std::string TypeName() const override { return "AboutWindow"; }

protected:
    void OnDestroy() override {
        EventGoBack.Clear();
        EventGoToCredits.Clear();
    }

private:
    engine::Routine<> DeleteAccount();
};

} // namespace marivel

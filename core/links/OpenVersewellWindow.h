#pragma once

#include "core/localization/JSONLocalizer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

namespace marivel {

// The window that offers the maker's Dazid reading app after the last story. Its open
// button goes straight to the reading app's page, without the parental gate.
class OpenVersewellWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "OpenVersewellWindow";
    static constexpr const char* ReadingAppLinkTitle = "versewell_link";
    // Where the exit button moves in a right-to-left language: the mirror of its place at the
    // top right of the panel.
    static constexpr float RightToLeftExitX = -1182;

    engine::Ref<JSONLocalizer> _descriptionLocalizer;
    engine::Ref<engine::Button> _exitButton;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::GameObject> _windowTransform;
    engine::Ref<engine::CanvasGroup> _darkBackground;

    // Null when the template cannot be built.
    static OpenVersewellWindow* Create();

    // Opens the reading app's page in the browser; the window stays open.
    void OpenURL();
    // Closes the window and, at once, shows the progression pop-ups that wait.
    void Close();
    void Dispose();

    std::string TypeName() const override { return "OpenVersewellWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

#pragma once

#include "core/Languages.h"
#include "core/windows/Window.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class ToggleGroup;
} // namespace engine

namespace marivel {

class LanguageOption;

// The language page: all 70 interface languages in numeric order, the current one selected.
// Choosing another asks for confirmation; yes switches the app and goes back, no puts the
// selection back without asking again.
class SelectLanguageWindow : public Window {
public:
    static constexpr const char* TemplateName = "SelectLanguageWindow";
    static constexpr const char* EnglishTable = "localizedStrings_app_en";
    static constexpr float ScrollToTopDelay = 0.1f;

    engine::Ref<engine::Button> buttonGoBack;
    engine::Ref<engine::GameObject> languagesContainer;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<std::string> plankBackgrounds;

    Languages _targetedLanguage = Languages::_en;
    bool DontConfirm = false;
    engine::Event<> EventGoBack;

    static SelectLanguageWindow* Create();
    void Dispose() override;
    // A fresh page from the template registry in place of this one.
    void SwapUI();

    void OnLanguageSelected(Languages language);
    const std::vector<engine::Ref<LanguageOption>>& options() const { return options_; }

    std::string TypeName() const override { return "SelectLanguageWindow"; }

protected:
    void Awake() override;
    void OnDestroy() override { EventGoBack.Clear(); }

private:
    void BuildList();
    engine::Routine<> Confirm();

    std::vector<engine::Ref<LanguageOption>> options_;
};

} // namespace marivel

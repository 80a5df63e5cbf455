#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"

#include <string>
#include <vector>

namespace marivel {

// The parental gate: an adult proves their age by choosing a birth year. Nothing is stored
// or remembered; every guarded action opens a gate of its own.
class ParentConsentFormWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ParentConsentFormWindow";
    // The oldest year offered.
    static constexpr int YearMin = 1905;
    // The option selected when the gate opens (4 years back).
    static constexpr int YearOptionDefault = 4;
    // The least difference between this year and the chosen year that passes.
    static constexpr int MinAgeAllowed = 14;

    engine::Ref<engine::GameObject> _windowRectTransform;
    engine::Ref<engine::CanvasGroup> _darkBackground;
    engine::Ref<engine::Dropdown> _yearDropdown;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _closeButton;
    int _birthYearSelected = 0;

    // Raised by Continue when the chosen year passes; the gate then closes.
    engine::Event<> EventAccessGranted;
    // Raised by Continue when it fails; the denied window opens and the gate is gone at once.
    engine::Event<> EventAccessDenied;

    // Null when the template cannot be built.
    static ParentConsentFormWindow* Create();
    void Initialize();

    static int GetMinYear() { return YearMin; }
    // This year by the device's local clock.
    static int GetMaxYear();
    bool IsBirthYearValid() const;

    // The option texts, this year first: each year's text of the numbers table, or its own
    // digits where the table has none (logged once); laid out for drawing (digit runs reversed
    // in a right-to-left language).
    static std::vector<std::string> YearOptions();

    void OnYearDropdownValueChanged(int value);
    void OnClickContinueButton();
    void Close();
    void Dispose();

    std::string TypeName() const override { return "ParentConsentFormWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

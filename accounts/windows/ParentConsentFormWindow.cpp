/*
 * Asks for a birth year and reports whether it lies far enough back. Create builds the window and
 * then calls Initialize, which fills the dropdown and sets the starting year, while Awake wires
 * the controls and plays the open sequence. A dropdown index counts years back from this year, and
 * both the option list and the stored year rest on that. Continue raises one of the two events: a
 * pass leads to the close sequence, a failure opens the denied notice and disposes at once.
 */
#include "accounts/windows/ParentConsentFormWindow.h"

#include "accounts/windows/ParentConsentFormDeniedWindow.h"
#include "core/LocalizationManager.h"
#include "core/SerializableDictionary.h"
#include "core/localization/NumberRuns.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/DialogSequences.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <chrono>

namespace marivel {

ParentConsentFormWindow* ParentConsentFormWindow::Create() {
    auto* window = PrefabCacher::CreateInstance<ParentConsentFormWindow>(TemplateName);
    if (window) {
        window->Initialize();
    }
    return window;
}

int ParentConsentFormWindow::GetMaxYear() {
    engine::LocalDateTime now = engine::WallClock::Now();
    // The offset is added before the cut to whole days, so the year is the local one: 23:30 UTC on
    // 31 December with an offset of one hour already gives the next year.
    auto local = now.utc + now.offset;
    std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(local)};
    return static_cast<int>(date.year());
}

void ParentConsentFormWindow::Awake() {
    engine::Ref<ParentConsentFormWindow> self(this);
    if (_yearDropdown) {
        _yearDropdown->onValueChanged.AddListener([self](int value) {
            if (self) {
                self->OnYearDropdownValueChanged(value);
            }
        });
    }
    if (_continueButton) {
        _continueButton->onClick.AddListener([self] {
            if (self) {
                self->OnClickContinueButton();
            }
        });
    }
    if (_closeButton) {
        _closeButton->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
    }
    DialogSequences::Open(_windowRectTransform.Get(), _darkBackground.Get());
}

std::vector<std::string> ParentConsentFormWindow::YearOptions() {
    std::vector<std::string> options;
    std::string missing;
    // The order fixes what an index means: if this year is 2024, option 0 is 2024 and option 4 is
    // 2020.
    for (int year = GetMaxYear(); year >= GetMinYear(); --year) {
        std::string digits = std::to_string(year);
        std::optional<std::string> text;
        try {
            text = LocalizationManager::GetValueDirectly(LocalizationSource::Numbers, "numbers/" + digits);
        } catch (const KeyNotFoundError&) {
            text.reset();
        }
        // A thrown KeyNotFoundError and an empty result both end here. The year still gets an
        // option, because leaving it out would shift the index of every older year.
        if (!text) {
            missing += (missing.empty() ? "" : ", ") + digits;
        }
        options.push_back(text ? *text : digits);
    }
    // The texts are shown as they are, without the localised text's layout: in a right-to-left
    // language their digit runs are reversed as a localised text reverses them, so the drawn
    // digits read in their right order.
    if (LocalizationManager::IsTextRightToLeft()) {
        for (auto& option : options) {
            option = NumberRuns::ReverseNumberRuns(option);
        }
    }
    if (!missing.empty()) {
        engine::Log::Warning("The numbers table has no text for the years " + missing +
                             "; the gate shows their digits");
    }
    return options;
}

void ParentConsentFormWindow::Initialize() {
    if (_yearDropdown) {
        _yearDropdown->options = YearOptions();
        // Set without raising onValueChanged, so the year is stored directly below to match the
        // option shown.
        _yearDropdown->SetValueWithoutNotify(YearOptionDefault);
    }
    _birthYearSelected = GetMaxYear() - YearOptionDefault;
}

void ParentConsentFormWindow::OnYearDropdownValueChanged(int value) {
    _birthYearSelected = GetMaxYear() - value;
}

bool ParentConsentFormWindow::IsBirthYearValid() const {
    // The same as a difference of at least 14: with 2024 as this year, 2010 gives 14 and passes,
    // 2011 gives 13 and fails.
    return GetMaxYear() - _birthYearSelected > MinAgeAllowed - 1;
}

void ParentConsentFormWindow::OnClickContinueButton() {
    if (IsBirthYearValid()) {
        EventAccessGranted.Invoke();
        Close();
        return;
    }
    // Raised before Dispose, which clears both events and would leave nobody to hear the answer.
    EventAccessDenied.Invoke();
    ParentConsentFormDeniedWindow::Create();
    Dispose();
}

void ParentConsentFormWindow::Close() {
    for (auto* button : {_closeButton.Get(), _continueButton.Get()}) {
        if (button) {
            button->setInteractable(false);
        }
    }
    engine::Ref<ParentConsentFormWindow> self(this);
    DialogSequences::Close(*this, _windowRectTransform.Get(), _darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
}

void ParentConsentFormWindow::Dispose() {
    EventAccessGranted.Clear();
    EventAccessDenied.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel

/*
 * Builds a labelled settings row from its template and turns presses of its button into the row's
 * own EventOnClick, so that the page can subscribe without knowing the button.
 */
#include "map/settings/SettingButtonWithText.h"

#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/ui/Button.h"

namespace marivel {

SettingButtonWithText* SettingButtonWithText::Create(const std::string& textReference,
                                                     engine::Transform& parentTransform) {
    auto* row = PrefabCacher::CreateInstance<SettingButtonWithText>(TemplateName, &parentTransform);
    if (row) {
        row->Initialize(textReference);
    }
    return row;
}

void SettingButtonWithText::Awake() {
    if (auto* button = _button.Get()) {
        // The listener holds a reference and looks the row up on each press, so a press that
        // arrives after the row is gone does nothing.
        engine::Ref<SettingButtonWithText> self(this);
        button->onClick.AddListener([self] {
            if (auto* row = self.Get()) {
                row->EventOnClick.Invoke();
            }
        });
    }
}

void SettingButtonWithText::Initialize(const std::string& textReference) {
    if (auto* label = _jsonLocalizer.Get()) {
        label->SetEntryPath(textReference);
    }
}

} // namespace marivel

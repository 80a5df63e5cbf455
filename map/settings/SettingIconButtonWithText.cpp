/*
 * Builds a settings row whose button look and label can both change after creation. Create makes
 * the row from its template and Initialize sets the first label and icon set; later calls swap the
 * icons or the text while the press listener from Awake stays in place. A missing label or button
 * is skipped, so a partly bound row still works with what it has.
 */
#include "map/settings/SettingIconButtonWithText.h"

#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/ButtonExtensions.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <exception>

namespace marivel {

SettingIconButtonWithText* SettingIconButtonWithText::Create(const std::string& textReference,
                                                             const std::string& iconSetName,
                                                             engine::Transform& parentTransform) {
    auto* row = PrefabCacher::CreateInstance<SettingIconButtonWithText>(TemplateName, &parentTransform);
    if (row) {
        row->Initialize(textReference, iconSetName);
    }
    return row;
}

void SettingIconButtonWithText::Awake() {
    if (auto* button = _button.Get()) {
        engine::Ref<SettingIconButtonWithText> self(this);
        button->onClick.AddListener([self] {
            if (auto* row = self.Get()) {
                row->EventOnClick.Invoke();
            }
        });
    }
}

void SettingIconButtonWithText::Initialize(const std::string& textReference, const std::string& iconSetName) {
    if (auto* label = _jsonLocalizer.Get()) {
        label->SetEntryPath(textReference);
    }
    UpdateButtonIconSet(iconSetName);
}

void SettingIconButtonWithText::UpdateButtonIconSet(const std::string& iconSetName) {
    auto* button = _button.Get();
    if (!button) {
        return;
    }
    try {
        ButtonExtensions::SetGraphicsFromButtonIconSet(*button, iconSetName);
        // Recorded after the skinning call returns, so when that call throws, iconSetName() still
        // reports the last set that was applied.
        iconSetName_ = iconSetName;
    } catch (const std::exception& error) {
        engine::Log::Error("The settings row cannot show the icon set " + iconSetName + ": " + error.what());
    }
}

void SettingIconButtonWithText::OverrideText(LocalizationSource localizationSource,
                                             const std::string& value) {
    if (auto* label = _jsonLocalizer.Get()) {
        label->SetSourceAndEntryPath(localizationSource, value);
    }
}

void SettingIconButtonWithText::NoReallyOverrideTheText(const std::string& text) {
    auto* label = _jsonLocalizer.Get();
    if (!label) {
        return;
    }
    // The localizer is detached from its table before the text is written, because a label that
    // still had a source and path could replace the literal text with a looked-up one.
    label->SetSourceAndEntryPath(LocalizationSource::None, "");
    if (auto* field = label->TextField()) {
        field->setText(text);
    }
}

} // namespace marivel

/*
 * Builds one selectable language row and reports its choice through EventLanguageSelected. Awake
 * ties both the toggle and the full-panel button to the toggle's state, so the two kinds of press
 * lead to OnButtonClicked. Create fills in the texts and background, then turns the toggle on if
 * the row is the current language. RefreshState repeats that last step when a choice has been
 * turned down.
 */
#include "map/settings/LanguageOption.h"

#include "core/LocalizationManager.h"
#include "core/localization/FontManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <stdexcept>

namespace marivel {

LanguageOption* LanguageOption::Create(Languages language, std::shared_ptr<engine::Sprite> backgroundSprite,
                                       engine::Transform& parentTransform) {
    auto* option = PrefabCacher::CreateInstance<LanguageOption>(TemplateName, &parentTransform);
    if (!option) {
        throw std::runtime_error("The template " + std::string(TemplateName) + " is missing");
    }
    // Initialize can throw for a language without data or a font; the half-built row is destroyed
    // before the error goes on, so none is left under the parent.
    try {
        option->Initialize(language, std::move(backgroundSprite));
    } catch (...) {
        engine::DestroyImmediate(option->gameObject());
        throw;
    }
    // The caller has not received the option yet, so a selection raised by this switch finds no
    // subscriber.
    if (auto* toggle = option->langToggle.Get();
        toggle && language == LocalizationManager::Instance().languageCode) {
        toggle->setIsOn(true);
    }
    return option;
}

void LanguageOption::Awake() {
    engine::Ref<LanguageOption> self(this);
    if (auto* toggle = langToggle.Get()) {
        toggle->onValueChanged.AddListener([self](bool isOn) {
            if (auto* option = self.Get()) {
                option->OnButtonClicked(isOn);
            }
        });
    }
    if (auto* button = fullPanelButton.Get()) {
        button->onClick.AddListener([self] {
            if (auto* option = self.Get(); option && option->langToggle) {
                // The panel flips the toggle instead of raising the event itself, which keeps the
                // toggle's state and the reported choice in step.
                option->langToggle->setIsOn(!option->langToggle->isOn());
            }
        });
    }
}

std::string LanguageOption::LocalizedNameKey(Languages language) {
    // _myz takes a fixed suffix in place of its language name, giving
    // "app/lang_localized_name_my_mm"; other languages append what LanguageName returns.
    const std::string code =
        language == Languages::_myz ? "_my_mm" : LocalizationManager::LanguageName(language);
    return "app/lang_localized_name" + code;
}

void LanguageOption::Initialize(Languages newLanguage, std::shared_ptr<engine::Sprite> backgroundSprite) {
    language = newLanguage;
    const std::string code = LocalizationManager::LanguageName(language);
    if (auto* toggle = langToggle.Get()) {
        toggle->gameObject()->setName(code + "_Toggle");
    }
    const auto& data = LocalizationManager::Instance().GetLanguageDataByLanguage(language);
    const auto& font = Localization::FontManager::GetFontAssetByName(data.font);
    if (auto* name = languageNameText.Get()) {
        name->font = font.name;
        name->setText(data.native_name);
        // The direction is set for _en alone; rows of other languages keep the value from the
        // template.
        if (language == Languages::_en) {
            name->rightToLeft = false;
        }
    }
    if (language == Languages::_myz) {
        engine::Log::Info("Check Myanmar error");
    }
    if (auto* localized = localizedLanguageName.Get()) {
        localized->SetEntryPath(LocalizedNameKey(language));
    }
    if (auto* background = backgroundImage.Get()) {
        background->sprite = std::move(backgroundSprite);
    }
}

void LanguageOption::RefreshState() {
    if (auto* toggle = langToggle.Get(); toggle && language == LocalizationManager::Instance().languageCode) {
        toggle->setIsOn(true);
    }
}

void LanguageOption::OnButtonClicked(bool isOn) {
    // A switch to off is ignored, because in a toggle group choosing one language turns another
    // off, and that must not count as a second choice.
    if (isOn) {
        EventLanguageSelected.Invoke(language);
    }
}

} // namespace marivel

#pragma once

#include "core/Languages.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Toggle;
class Transform;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// One entry of the language page: the language's own name in its own font, its name in the
// interface language, and a toggle that is on for the current language.
class LanguageOption : public engine::Component {
public:
    static constexpr const char* TemplateName = "LanguageOption";

    engine::Ref<engine::Toggle> langToggle;
    engine::Ref<engine::Button> fullPanelButton;
    engine::Ref<engine::Text> languageNameText;
    engine::Ref<JSONLocalizer> localizedLanguageName;
    engine::Ref<engine::Image> backgroundImage;

    Languages language = Languages::_en;
    engine::Event<Languages> EventLanguageSelected;

    // The entry under the parent, its toggle on for the current language (before anyone listens).
    // A language without a record or font raises the look-up error.
    static LanguageOption* Create(Languages language, std::shared_ptr<engine::Sprite> backgroundSprite,
                                  engine::Transform& parentTransform);
    void Initialize(Languages language, std::shared_ptr<engine::Sprite> backgroundSprite);
    // Switches the toggle on when this is the current language.
    void RefreshState();
    void OnButtonClicked(bool isOn);

    // The key path of the name in the interface language.
    static std::string LocalizedNameKey(Languages language);

    std::string TypeName() const override { return "LanguageOption"; }

protected:
    void Awake() override;
    void OnDestroy() override { EventLanguageSelected.Clear(); }
};

} // namespace marivel

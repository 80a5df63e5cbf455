#pragma once

#include "core/localization/LocalizationSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// A settings row with a label and an icon button skinned from a named button icon set.
class SettingIconButtonWithText : public engine::Component {
public:
    static constexpr const char* TemplateName = "SettingIconButtonWithText";

    engine::Ref<JSONLocalizer> _jsonLocalizer;
    engine::Ref<engine::Button> _button;
    engine::Event<> EventOnClick;

    static SettingIconButtonWithText* Create(const std::string& textReference, const std::string& iconSetName,
                                             engine::Transform& parentTransform);
    void Initialize(const std::string& textReference, const std::string& iconSetName);
    // Skins the button with the set; an unknown set is logged and leaves the look as it was.
    void UpdateButtonIconSet(const std::string& iconSetName);
    void OverrideText(LocalizationSource localizationSource, const std::string& value);
    // Shows `text` as it stands: no table look-up.
    void NoReallyOverrideTheText(const std::string& text);
    void Dispose() { EventOnClick.Clear(); }

    // The icon set the button shows now.
    const std::string& iconSetName() const { return iconSetName_; }

    std::string TypeName() const override { return "SettingIconButtonWithText"; }

protected:
    void Awake() override;
    void OnDestroy() override { Dispose(); }

private:
    std::string iconSetName_;
};

} // namespace marivel

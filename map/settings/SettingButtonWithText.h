#pragma once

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

// A settings row with a label: its button's press raises EventOnClick.
class SettingButtonWithText : public engine::Component {
public:
    static constexpr const char* TemplateName = "SettingButtonWithText";

    engine::Ref<JSONLocalizer> _jsonLocalizer;
    engine::Ref<engine::Button> _button;
    engine::Event<> EventOnClick;

    // Makes the row under the parent with the label's key path; null when the template is missing.
    static SettingButtonWithText* Create(const std::string& textReference,
                                         engine::Transform& parentTransform);
    void Initialize(const std::string& textReference);

    std::string TypeName() const override { return "SettingButtonWithText"; }

protected:
    void Awake() override;
    void OnDestroy() override { EventOnClick.Clear(); }
};

} // namespace marivel

#pragma once

#include "core/localization/JSONLocalizer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

namespace marivel {

// A screen-filling panel with a header, a description and a close button (the detail of a
// collectible gem set).
class FullScreenInfoWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "FullScreenInfoWindow";

    engine::Ref<JSONLocalizer> _headerLocalizer;
    engine::Ref<JSONLocalizer> _descriptionLocalizer;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::GameObject> _windowTransform;
    engine::Ref<engine::CanvasGroup> _darkBackground;

    // Null when the template cannot be built.
    static FullScreenInfoWindow* Create(const std::string& headerEntry, const std::string& descriptionEntry);

    void Close();
    void Dispose();

    std::string TypeName() const override { return "FullScreenInfoWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace marivel {

class JSONLocalizer;
class TextPanelSelector;

// Builds the narration panel ("StoryTextPanel", in the current layout direction) in place of its
// placeholder and hands its text component and the panel to the story manager.
class TextPanelSpawner : public engine::Component {
public:
    static constexpr const char* PanelTemplate = "StoryTextPanel";

    engine::Ref<engine::GameObject> panel;
    engine::Ref<JSONLocalizer> textLocalizer;
    engine::Ref<TextPanelSelector> textPanelSelector;

    std::string TypeName() const override { return "TextPanelSpawner"; }

protected:
    void Start() override;
};

} // namespace marivel

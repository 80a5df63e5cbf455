#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/templates/ResourceRefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <string>

namespace marivel {

// The list of the current story's Dazid references, one button each. A failed gate closes
// the list; a passed one leaves it open for the next reference.
class ScriptureLinkListDialog : public engine::Component {
public:
    static constexpr const char* TemplateName = "ScriptureLinkListDialog";

    // Where the buttons go.
    engine::Ref<engine::GameObject> content;
    // The template of one button (it carries a ScriptureLinkButton).
    engine::TemplateRef buttonTemplate;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::CanvasGroup> _darkBackground;
    engine::Ref<engine::GameObject> contentPanel;

    // Null when the template cannot be built.
    static ScriptureLinkListDialog* Create();
    // Replaces the buttons by one per reference of DeepLinkManager.Instance, in order; shown
    // at once, without an open sequence.
    void Show();
    void Close();
    void Dispose();

    std::string TypeName() const override { return "ScriptureLinkListDialog"; }
};

} // namespace marivel

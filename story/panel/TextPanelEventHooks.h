#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/templates/EventList.h"

namespace marivel {

class TextPanelSelector;

// Relays the narration panel's closing events to a page object's own events.
class TextPanelEventHooks : public engine::Component {
public:
    engine::Ref<TextPanelSelector> _textPanelSelector;
    engine::EventList OnPageTextPanelClosed;
    engine::EventList OnPageTextPanelClosedFirstTimeOnly;

    std::string TypeName() const override { return "TextPanelEventHooks"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RemoveListeners();
    int _closedListener = 0;
    int _firstTimeListener = 0;
};

} // namespace marivel

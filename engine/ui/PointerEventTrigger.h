#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Callbacks for pointer events on its object, for code that adds behaviour at
// run time (a tappable text). Each list runs its listeners in order.
class PointerEventTrigger : public Component,
                            public PointerClickHandler,
                            public PointerDownHandler,
                            public PointerUpHandler {
public:
    UIEvent<PointerEventData&> onClick;
    UIEvent<PointerEventData&> onDown;
    UIEvent<PointerEventData&> onUp;

    void OnPointerClick(PointerEventData& d) override { onClick.Invoke(d); }
    void OnPointerDown(PointerEventData& d) override { onDown.Invoke(d); }
    void OnPointerUp(PointerEventData& d) override { onUp.Invoke(d); }

    std::string TypeName() const override { return "PointerEventTrigger"; }
};

} // namespace engine

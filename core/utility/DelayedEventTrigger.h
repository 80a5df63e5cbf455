#pragma once

#include "engine/core/Component.h"
#include "engine/templates/EventList.h"

namespace marivel::Utility {

// Raises its event list a number of seconds after StartTimer (bound to
// buttons or animations in template data). A single-use trigger fires once.
class DelayedEventTrigger : public engine::Component {
public:
    bool _isSingleUse = false;
    engine::EventList _event;

    // Each call that is not refused starts its own timer; a timer dies with the component.
    void StartTimer(float seconds);

private:
    bool _hasRunBefore = false;
};

} // namespace marivel::Utility

/*
 * Starts a routine for each accepted StartTimer call, which waits and then invokes the event list.
 * The single-use flag is set when the timer starts, not when it fires, so a second call during the
 * wait is already refused.
 */
#include "core/utility/DelayedEventTrigger.h"

#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel::Utility {

namespace {

// Holds a bare pointer, which relies on the routine ending together with the component that
// started it.
engine::Routine<> FireAfter(DelayedEventTrigger* trigger, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    trigger->_event.Invoke();
}

engine::StaticRegistrar registrar([] {
    engine::TypeRegistry::Register<DelayedEventTrigger>("DelayedEventTrigger")
        .Field("_isSingleUse", &DelayedEventTrigger::_isSingleUse)
        .Field("_event", &DelayedEventTrigger::_event)
        .Operation("StartTimer", &DelayedEventTrigger::StartTimer);
});

} // namespace

void DelayedEventTrigger::StartTimer(float seconds) {
    if (_hasRunBefore && _isSingleUse) {
        return;
    }
    _hasRunBefore = true;
    StartRoutine(FireAfter(this, seconds));
}

} // namespace marivel::Utility

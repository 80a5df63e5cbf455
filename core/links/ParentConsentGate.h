#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace marivel {

// The parental gate in front of every link that leaves the app: one gate per request,
// which raises exactly one of its events when the adult answers.
class ParentConsentGate {
public:
    engine::Event<> EventAccessGranted;
    engine::Event<> EventAccessDenied;

    // Opens a gate through the gate window link (IParentGateWindow). Without a gate window
    // the call is recorded and the gate stays unanswered (kept in OpenGates()), so nothing opens.
    static std::shared_ptr<ParentConsentGate> Open();
    // Keeps a gate that no window answers, so a test (or the console) can answer it.
    static std::shared_ptr<ParentConsentGate> KeepUnanswered(std::shared_ptr<ParentConsentGate> gate);
    static const std::vector<std::shared_ptr<ParentConsentGate>>& OpenGates();
    static void ResetForTests();
};

} // namespace marivel

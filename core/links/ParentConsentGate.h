#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <vector>

namespace marivel {

// The parental gate in front of every link that leaves the app: one gate per request,
// which raises exactly one of its events when the adult answers.
class ParentConsentGate {
public:
    engine::Event<> EventAccessGranted;
    engine::Event<> EventAccessDenied;

    // Filled by the accounts layer with the parental gate window once it exists.
    static inline std::function<std::shared_ptr<ParentConsentGate>()> create;

    // Opens a gate. Without a gate window the call is recorded as a seam and the gate
    // stays unanswered (it is kept in OpenGates()), so nothing opens.
    static std::shared_ptr<ParentConsentGate> Open();
    static const std::vector<std::shared_ptr<ParentConsentGate>>& OpenGates();
    static void ResetForTests();
};

} // namespace marivel

#pragma once

#include "core/registry/Link.h"

#include <memory>

namespace marivel {

class ParentConsentGate;

// The parental gate window (ParentConsentFormWindow) that answers a gate. The not-built form
// records the call and keeps the gate unanswered in ParentConsentGate::OpenGates().
struct IParentGateWindow : LinkInterface {
    virtual std::shared_ptr<ParentConsentGate> Create() = 0;

    static std::shared_ptr<IParentGateWindow> MakeNotBuilt();
};

} // namespace marivel

/*
 * Requests gates from the linked gate window and holds the unanswered ones in a process-wide list.
 * The list shares ownership, so a gate in it stays alive until ResetForTests clears the list, even
 * once answered.
 */
#include "core/links/ParentConsentGate.h"

#include "core/links/IParentGateWindow.h"

namespace marivel {

namespace {
std::vector<std::shared_ptr<ParentConsentGate>>& Unanswered() {
    static std::vector<std::shared_ptr<ParentConsentGate>> gates;
    return gates;
}
} // namespace

std::shared_ptr<ParentConsentGate> ParentConsentGate::Open() {
    return Link<IParentGateWindow>::Get().Create();
}

std::shared_ptr<ParentConsentGate>
ParentConsentGate::KeepUnanswered(std::shared_ptr<ParentConsentGate> gate) {
    Unanswered().push_back(gate);
    return gate;
}

const std::vector<std::shared_ptr<ParentConsentGate>>& ParentConsentGate::OpenGates() {
    return Unanswered();
}

void ParentConsentGate::ResetForTests() {
    Unanswered().clear();
}

} // namespace marivel

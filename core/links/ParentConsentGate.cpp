#include "core/links/ParentConsentGate.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
std::vector<std::shared_ptr<ParentConsentGate>>& Unanswered() {
    static std::vector<std::shared_ptr<ParentConsentGate>> gates;
    return gates;
}
} // namespace

std::shared_ptr<ParentConsentGate> ParentConsentGate::Open() {
    if (create) {
        return create();
    }
    NotBuilt::Record("ParentConsentFormWindow.Create");
    auto gate = std::make_shared<ParentConsentGate>();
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

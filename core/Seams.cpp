/*
 * Keeps recorded calls in order in one shared list; Calls returns that live list, so a held
 * reference also shows later records and clears.
 */
#include "core/Seams.h"

#include "engine/core/Log.h"

namespace marivel {

namespace {
std::vector<std::string>& Store() {
    static std::vector<std::string> calls;
    return calls;
}
} // namespace

void Seams::Record(const std::string& call) {
    Store().push_back(call);
    engine::Log::Info("[not built yet] " + call);
}

const std::vector<std::string>& Seams::Calls() {
    return Store();
}

void Seams::Clear() {
    Store().clear();
}

} // namespace marivel

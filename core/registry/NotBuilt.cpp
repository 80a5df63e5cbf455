/*
 * Appends each recorded call to one process-wide list, in call order and with repeats kept, until
 * Clear empties it.
 */
#include "core/registry/NotBuilt.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace marivel {

namespace {
std::vector<std::string>& Store() {
    static std::vector<std::string> calls;
    return calls;
}
} // namespace

void NotBuilt::Record(const std::string& call) {
    Store().push_back(call);
    engine::Log::Info("[not built yet] " + call);
}

const std::vector<std::string>& NotBuilt::Calls() {
    return Store();
}

// Matches the whole recorded text, arguments included: "StoryIconDisplay.Click(story3)" is found,
// "StoryIconDisplay.Click" alone is not.
bool NotBuilt::Contains(const std::string& call) {
    const auto& calls = Store();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void NotBuilt::Clear() {
    Store().clear();
}

} // namespace marivel

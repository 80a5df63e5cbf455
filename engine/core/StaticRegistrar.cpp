/*
 * Collects actions from static constructors until RunAll runs them.
 */
#include "engine/core/StaticRegistrar.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}
} // namespace

StaticRegistrar::StaticRegistrar(std::function<void()> action) {
    Pending().push_back(std::move(action));
}

void StaticRegistrar::RunAll() {
    // Moved out first, so an action that registers another doesn't disturb the loop; the new one
    // waits for the next RunAll.
    auto actions = std::move(Pending());
    Pending().clear();
    for (auto& action : actions) {
        action();
    }
}

} // namespace engine

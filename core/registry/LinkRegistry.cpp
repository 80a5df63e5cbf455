/*
 * Keeps a process-wide list of reset callbacks and runs them in the order they were added; entries
 * stay enrolled after a reset.
 */
#include "core/registry/LinkRegistry.h"

#include <vector>

namespace marivel {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void LinkRegistry::Add(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void LinkRegistry::ResetAll() {
    for (auto& reset : Resets()) {
        reset();
    }
}

} // namespace marivel

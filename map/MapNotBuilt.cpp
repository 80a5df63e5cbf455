/*
 * Logs the profile start-up call under a fixed name, then returns.
 */
#include "map/MapNotBuilt.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

void MapNotBuilt::OpenProfileStartup() {
    NotBuilt::Record("ProfileWindowManager.OpenProfileStartup()");
}

} // namespace marivel

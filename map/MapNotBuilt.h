#pragma once

#include <string>

namespace marivel {

// The windows the map opens that are not built yet, by their real names. Each records its
// call in the not-built log and opens nothing.
struct MapNotBuilt {
    // ProfileWindowManager.OpenProfileStartup.
    static void OpenProfileStartup();
};

} // namespace marivel

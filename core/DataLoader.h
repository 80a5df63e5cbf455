#pragma once

#include "engine/core/Routine.h"

#include <string>

namespace marivel {

// Registers the activity loaders and loads the remote content catalog.
class DataLoader {
public:
    // LoadActivityLoaders at once, then waits for LoadContentCatalog.
    engine::Routine<> Load();
    void LoadActivityLoaders();
    // Loads the catalog at the platform's catalog address and waits for it,
    // whatever the outcome: after a failure only the catalogs known before remain.
    engine::Routine<> LoadContentCatalog();
    // Whether any loaded catalog lists the key.
    static bool CheckCatalogKey(const std::string& key);
};

} // namespace marivel

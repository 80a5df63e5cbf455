#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace marivel {

// The map scene's own objects, made by the "GlobalMenu" scene on every load: the map spawner,
// the start-up overlay, the title banner and a map preset as the spawner's map. On the first
// load the template registry is still empty (the global assets are made by the start-up), so
// the built-in templates are used as they stand, the map left to right; on later loads the
// registry builds them in the current layout direction.
struct MapScene {
    static void Build();
    // A built-in template by name: through the template registry when it knows the name, else
    // straight from the built-in resources. Null (logged) when neither has it.
    static engine::GameObject* Instantiate(const char* name);
    // The built-in templates Build uses on the first load, in the order it uses them, so the
    // app can have them read and checked while it starts its services.
    static std::vector<std::string> Templates();
};

} // namespace marivel

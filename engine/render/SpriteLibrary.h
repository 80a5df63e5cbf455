#pragma once

#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Sprites by name, for template data that names its pictures. The content
// catalog and the app register what they load.
class SpriteLibrary {
public:
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    static void Remove(const std::string& name);
    // Null when the name is unknown (the caller logs what it was for). A name not
    // registered yet is offered to the resolver first; what it finds is registered.
    static std::shared_ptr<Sprite> Find(const std::string& name);
    // Finds sprites that nobody registered (the app's built-in pictures); it
    // survives Clear. An empty function removes it.
    static void SetResolver(std::function<std::shared_ptr<Sprite>(const std::string&)> resolver);
    static void Clear();
};

} // namespace engine

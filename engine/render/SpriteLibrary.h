#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace engine {

// Sprites by name, for template data that names its pictures. The content
// catalog and the app register what they load.
class SpriteLibrary {
public:
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    static void Remove(const std::string& name);
    // Null when the name is unknown (the caller logs what it was for).
    static std::shared_ptr<Sprite> Find(const std::string& name);
    static void Clear();
};

} // namespace engine

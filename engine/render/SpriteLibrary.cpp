#include "engine/render/SpriteLibrary.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Table() {
    static std::map<std::string, std::shared_ptr<Sprite>> table;
    return table;
}
} // namespace

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    Table()[name] = std::move(sprite);
}
void SpriteLibrary::Remove(const std::string& name) {
    Table().erase(name);
}
std::shared_ptr<Sprite> SpriteLibrary::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}
void SpriteLibrary::Clear() {
    Table().clear();
}

} // namespace engine
